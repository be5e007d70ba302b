#!/usr/bin/python3
"""A StatusNotifierItem watcher and host on the session bus that draws
nothing, for desktops where no panel runs (a headless Wayland compositor).

  sni-host.py serve           keeps the watcher and the host until ended
  sni-host.py click CAPTION   does what a host does when the user picks
                              CAPTION from the registered item's menu

The watcher keeps the items registered while their bus names are owned, and
says a host is registered, which is what makes Qt speak StatusNotifierItem.
"""
import os
import re
import signal
import sys

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM_PATH = "/StatusNotifierItem"
WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""


def serve():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    items = {}  # item -> the watch on its bus name
    hosts = []

    def emit(name, args=None):
        bus.emit_signal(None, WATCHER_PATH, WATCHER, name, args)

    def forget(item):
        Gio.bus_unwatch_name(items.pop(item))
        emit("StatusNotifierItemUnregistered", GLib.Variant("(s)", (item,)))

    def register_host(service):
        hosts.append(service)
        emit("StatusNotifierHostRegistered")

    def call(conn, sender, path, interface, method, args, invocation):
        (service,) = args.unpack()
        if method == "RegisterStatusNotifierHost":
            register_host(service)
        else:
            # A service name, or an object path on the caller's connection.
            owner, item = (sender, sender + service) if service.startswith("/") else (service, service)
            if item not in items:
                items[item] = Gio.bus_watch_name_on_connection(
                    bus, owner, Gio.BusNameWatcherFlags.NONE, None, lambda *_: forget(item))
                emit("StatusNotifierItemRegistered", GLib.Variant("(s)", (item,)))
        invocation.return_value(None)

    def get(conn, sender, path, interface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", list(items))
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", bool(hosts))
        return GLib.Variant("i", 0)

    info = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML).interfaces[0]
    bus.register_object(WATCHER_PATH, info, call, get, None)
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                  GLib.Variant("(su)", (WATCHER, 4)), None, Gio.DBusCallFlags.NONE, -1, None)
    # The host is this process too, known by a name of its own; it registers
    # with its own watcher directly, as a call to itself would wait forever.
    host = "org.kde.StatusNotifierHost-%d" % os.getpid()
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                  GLib.Variant("(su)", (host, 4)), None, Gio.DBusCallFlags.NONE, -1, None)
    register_host(host)

    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGINT, loop.quit)
    loop.run()


def entries(layout):
    """Every (id, label) of a com.canonical.dbusmenu layout, depth first."""
    ident, properties, children = layout
    yield ident, properties.get("label", "")
    for child in children:
        yield from entries(child)


def shown(label):
    """A dbusmenu label as the user reads it: its access key's mark left out
    ("关闭(_C)" reads "关闭", "_Close" "Close", "__" "_")."""
    label = re.sub(r"\(_[^_]\)$", "", label)
    return re.sub(r"_(.)", r"\1", label)


def click(caption):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(service, path, interface, method, args, reply=None):
        return bus.call_sync(service, path, interface, method, args,
                             GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, 5000, None)

    (items,) = call(WATCHER, WATCHER_PATH, "org.freedesktop.DBus.Properties", "Get",
                    GLib.Variant("(ss)", (WATCHER, "RegisteredStatusNotifierItems")), "(v)").unpack()
    if len(items) != 1:
        sys.exit("click: %d items registered, not one" % len(items))
    service, _, path = items[0].partition("/")
    path = "/" + path if path else ITEM_PATH
    (menu,) = call(service, path, "org.freedesktop.DBus.Properties", "Get",
                   GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", "Menu")), "(v)").unpack()
    dbusmenu = "com.canonical.dbusmenu"
    now = GLib.get_monotonic_time() // 1000 & 0xFFFFFFFF

    def event(ident, name):
        call(service, menu, dbusmenu, "Event", GLib.Variant("(isvu)", (ident, name, GLib.Variant("i", 0), now)))

    # As a host opening the menu: the item fills it in, then it is shown.
    call(service, menu, dbusmenu, "AboutToShow", GLib.Variant("(i)", (0,)), "(b)")
    event(0, "opened")
    _, layout = call(service, menu, dbusmenu, "GetLayout", GLib.Variant("(iias)", (0, -1, [])),
                     "(u(ia{sv}av))").unpack()
    found = [ident for ident, label in entries(layout) if shown(label) == caption]
    if not found:
        labels = [label for _, label in entries(layout)]
        sys.exit("click: no entry %r in the menu %r" % (caption, labels))
    # As GTK's menus do: the menu closes, then the entry is activated.
    event(0, "closed")
    event(found[0], "clicked")


if __name__ == "__main__":
    if sys.argv[1:] == ["serve"]:
        serve()
    elif len(sys.argv) == 3 and sys.argv[1] == "click":
        click(sys.argv[2])
    else:
        sys.exit(__doc__)
