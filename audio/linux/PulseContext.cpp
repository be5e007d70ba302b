#include "audio/linux/PulseContext.h"

#include <pulse/proplist.h>

namespace rondu::audio::linux_ {
namespace {

constexpr const char* kApplicationName = "Rondu";
constexpr const char* kApplicationId = "rondu";  // the icon's and the desktop entry's name

}  // namespace

pa_context* newProgramContext(pa_mainloop_api* api) {
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, kApplicationName);
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, kApplicationId);
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, kApplicationId);
    pa_context* context = pa_context_new_with_proplist(api, kApplicationName, props);
    pa_proplist_free(props);
    return context;
}

}  // namespace rondu::audio::linux_
