#pragma once
// A connection to the sound server named as the program is on the desktop,
// shared by the player and the microphone watch, so mixers and the server's
// client list show both as Rondu, with its icon.
#include <pulse/context.h>
#include <pulse/mainloop-api.h>

namespace rondu::audio::linux_ {

// nullptr when out of memory.
pa_context* newProgramContext(pa_mainloop_api* api);

}  // namespace rondu::audio::linux_
