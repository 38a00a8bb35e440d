#pragma once
// Message maps: a window class's static table of (message, control id, handler), searched by
// the framework when a message reaches a window of that class. Commands (WM_COMMAND: clicks
// of buttons and of icon controls that report them) match on the control id; every other
// message matches on its number alone.

#include <span>
#include <type_traits>
#include <variant>

#include "framework/messages.h"
#include "platform/win_types.h"

template <class T>
struct MessageMapEntry {
    using Handler = std::variant<void (T::*)(),              // WM_COMMAND, WM_PAINT, WM_DESTROY
                                 void (T::*)(UINT_PTR),      // WM_TIMER: the timer id
                                 void (T::*)(UINT, LPARAM),  // WM_SYSCOMMAND: command id, lParam
                                 HCURSOR (T::*)()>;          // WM_QUERYDRAGICON
    UINT message;
    UINT id;  // control id of a WM_COMMAND entry; 0 otherwise
    Handler handler;
};

// Calls the first entry of map that matches msg; false if none does.
template <class T>
bool DispatchMessageMap(T& wnd, std::span<const MessageMapEntry<T>> map, const MSG& msg,
                        LRESULT& result) {
    for (const MessageMapEntry<T>& e : map) {
        if (e.message != msg.message) continue;
        if (msg.message == WM_COMMAND && e.id != LOWORD(msg.wParam)) continue;
        result = 0;
        std::visit(
            [&](auto pfn) {
                using P = decltype(pfn);
                if constexpr (std::is_same_v<P, void (T::*)()>)
                    (wnd.*pfn)();
                else if constexpr (std::is_same_v<P, void (T::*)(UINT_PTR)>)
                    (wnd.*pfn)(static_cast<UINT_PTR>(msg.wParam));
                else if constexpr (std::is_same_v<P, void (T::*)(UINT, LPARAM)>)
                    (wnd.*pfn)(static_cast<UINT>(msg.wParam), msg.lParam);
                else
                    result = reinterpret_cast<LRESULT>((wnd.*pfn)());
            },
            e.handler);
        return true;
    }
    return false;
}

// In a class derived from CCmdTarget (a window or the application): declares the class's
// message map, a static table that GetMessageMap returns, and the override that searches it
// before the base class's map.
#define DECLARE_MESSAGE_MAP(theClass)                        \
protected:                                                   \
    bool OnWndMsg(const MSG& msg, LRESULT& result) override; \
    static std::span<const MessageMapEntry<theClass>> GetMessageMap();

// In the class's source file, after its GetMessageMap: the override for class theClass with
// base class baseClass.
#define IMPLEMENT_MESSAGE_MAP(theClass, baseClass)                                  \
    bool theClass::OnWndMsg(const MSG& msg, LRESULT& result) {                      \
        return DispatchMessageMap<theClass>(*this, GetMessageMap(), msg, result) || \
               baseClass::OnWndMsg(msg, result);                                    \
    }
