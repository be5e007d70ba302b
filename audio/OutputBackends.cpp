#include "audio/OutputBackends.h"

namespace rondu::audio {

std::unique_ptr<Output> chooseOutput() {
    for (const OutputBackend& backend : outputBackends())
        if (backend.available()) return backend.make ? backend.make() : nullptr;
    return nullptr;
}

}  // namespace rondu::audio
