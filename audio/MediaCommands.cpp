#include "audio/MediaCommands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/MediaCommandParse.h"
#include "audio/MediaMix.h"
#include "audio/Variation.h"
#include "audio/WaveCache.h"
#include "base/AsciiCase.h"

namespace rondu::audio {

struct MediaCommands::Impl {
    struct Device {
        std::string alias;
        PcmPtr pcm;               // as decoded, shared with the cache
        PcmPtr placed;            // after setaudio: the sound as placed, played instead
        std::uint64_t sound = 0;  // what the output plays for it, 0 if nothing
    };

    explicit Impl(std::unique_ptr<Output> out) : output(std::move(out)) {}

    WaveCache cache;
    std::unique_ptr<Output> output;
    Variation variation;
    std::vector<Device> devices;  // the player keeps at most ten open (its voices); a vector is plenty

    std::vector<Device>::iterator find(std::string_view alias) {
        return std::find_if(devices.begin(), devices.end(),
                            [&](const Device& d) { return sameNameIgnoringCase(d.alias, alias); });
    }

    std::uint32_t run(const MediaCommand& command) {
        switch (command.verb) {
        case MediaVerb::Open: {
            if (find(command.alias) != devices.end()) return mci::kDuplicateAlias;
            WaveLoad loaded = cache.load(command.path);
            if (loaded.error) return loaded.error;
            devices.push_back({command.alias, std::move(loaded.pcm), nullptr, 0});
            return 0;
        }
        case MediaVerb::SetAudio: {
            auto device = find(command.alias);
            if (device == devices.end()) return mci::kInvalidDeviceName;
            // Placed once here, so play stays as quick as without a place.
            device->placed = placeSound(device->pcm, static_cast<float>(command.pan) / kPanLimit);
            return 0;
        }
        case MediaVerb::Play: {
            auto device = find(command.alias);
            if (device == devices.end()) return mci::kInvalidDeviceName;
            output->stop(device->sound);
            const VariedSound sound = variation.vary(device->placed ? device->placed : device->pcm);
            device->sound = output->start(sound.pcm, sound.level);
            return device->sound ? 0 : mci::kDeviceNotReady;
        }
        case MediaVerb::Close: {
            if (sameNameIgnoringCase(command.alias, "all")) {
                for (auto& d : devices) output->stop(d.sound);
                devices.clear();
                return 0;
            }
            auto device = find(command.alias);
            if (device == devices.end()) return mci::kInvalidDeviceName;
            output->stop(device->sound);
            devices.erase(device);
            return 0;
        }
        }
        return mci::kUnrecognizedCommand;
    }
};

MediaCommands::MediaCommands(std::unique_ptr<Output> output) : impl_(std::make_unique<Impl>(std::move(output))) {}
MediaCommands::~MediaCommands() = default;

std::uint32_t MediaCommands::send(std::string_view command) {
    // The caller ignores results and must never be torn down by a sound.
    try {
        MediaCommand parsed = parseMediaCommand(command);
        if (parsed.error) return parsed.error;
        return impl_->run(parsed);
    } catch (...) {
        return mci::kInternal;
    }
}

void MediaCommands::setVolume(int percent) {
    impl_->output->setVolume(std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, kMaxGain));
}
void MediaCommands::setVariation(int variation) { impl_->variation.set(variation); }
void MediaCommands::setDevice(const std::string& id) { impl_->output->setDevice(id); }
std::vector<OutputDevice> MediaCommands::devices() { return impl_->output->devices(); }
Output& MediaCommands::output() { return *impl_->output; }

}  // namespace rondu::audio
