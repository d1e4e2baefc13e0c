#include "platform/foreign_window.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_connection_t* Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return atom;
}

// The property as 32-bit values (window ids, atoms); empty when missing.
std::vector<uint32_t> Property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    std::vector<uint32_t> out;
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        out.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return out;
}

// WM_CLASS holds the instance name and the class name, each ending in a zero.
std::string ClassOf(xcb_connection_t* c, xcb_window_t w)
{
    std::string cls;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    if (r && r->format == 8) {
        const std::string both(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
        const size_t zero = both.find('\0');
        if (zero != std::string::npos)
            cls = both.substr(zero + 1, both.find('\0', zero + 1) - zero - 1);
    }
    free(r);
    return cls;
}

// The window manager's list of client windows, or (with none running) the root's children.
std::vector<uint32_t> TopLevelWindows(xcb_connection_t* c, xcb_window_t root)
{
    std::vector<uint32_t> list = Property32(c, root, Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    if (!list.empty())
        return list;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        list.assign(children, children + xcb_query_tree_children_length(tree));
    }
    free(tree);
    return list;
}

xcb_window_t RootOf(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    return xcb_setup_roots_iterator(setup).data->root;
}

void SendClientMessage(xcb_connection_t* c, xcb_window_t root, xcb_window_t w, xcb_atom_t type, uint32_t d0, uint32_t d1,
                       uint32_t d2)
{
    xcb_client_message_event_t ev {};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = type;
    ev.data.data32[0] = d0;
    ev.data.data32[1] = d1;
    ev.data.data32[2] = d2;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
}

}  // namespace

bool AfxFindForeignWindow(const std::string& windowClass, ForeignWindow* out)
{
    xcb_connection_t* c = Connection();
    if (!c || windowClass.empty())
        return false;
    const xcb_window_t root = RootOf(c);
    for (uint32_t w : TopLevelWindows(c, root)) {
        if (ClassOf(c, w) != windowClass)
            continue;
        ForeignWindow found;
        found.id = w;
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
        found.visible = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        const xcb_atom_t hidden = Atom(c, "_NET_WM_STATE_HIDDEN");
        const xcb_atom_t maxH = Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
        for (uint32_t s : Property32(c, w, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM)) {
            found.minimized |= s == hidden;
            found.maximized |= s == maxH;
        }
        found.visible |= found.minimized;
        if (out)
            *out = found;
        return true;
    }
    return false;
}

void AfxBringForeignWindowToFront(const ForeignWindow& window)
{
    xcb_connection_t* c = Connection();
    if (!c || !window.id)
        return;
    const xcb_window_t root = RootOf(c);
    // Mapping restores a minimised window; the active-window request raises and focuses
    // it under a window manager, and without one the stacking and focus are set directly.
    xcb_map_window(c, window.id);
    SendClientMessage(c, root, window.id, Atom(c, "_NET_ACTIVE_WINDOW"), 1, XCB_CURRENT_TIME, 0);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, window.id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window.id, XCB_CURRENT_TIME);
    xcb_flush(c);
}
