// Does nothing but sleep 100 ms at a time, forever: what ten wake-ups a
// second cost on this machine by themselves. The bench measures it over the
// same minute as the idle program, so the two figures share their load.
#include <poll.h>

int main() {
    for (;;) ::poll(nullptr, 0, 100);
}
