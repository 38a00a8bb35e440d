#pragma once
// What receives messages and commands: the windows and the application.

#include "framework/message_map.h"
#include "platform/win_types.h"

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // The class's message map, most derived class first; false if no entry took the message.
    virtual bool OnWndMsg(const MSG& msg, LRESULT& result);

    // The wait cursor, over the whole application, until EndWaitCursor.
    void BeginWaitCursor();
    void EndWaitCursor();
};
