#pragma once
// The one place the program opens an X display: the display choice at start,
// the key source and the foreground window each open their own connection
// through it.
#include <string>

typedef struct _XDisplay Display;

namespace rondu::platform::linux_ {

// Opens the display `name` (DISPLAY's when null): nullptr and the reason in
// error when there is no name or the server does not answer. A server that
// has just dropped a client, or is still starting as at login, can refuse a
// connection for a moment: `tries` attempts, 100 ms apart.
Display* openXDisplay(std::string& error, const char* name = nullptr, int tries = 1);

}  // namespace rondu::platform::linux_
