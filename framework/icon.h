#pragma once
// What an icon handle stands for: a Qt icon with one image per size.

#include <QIcon>

#include "platform/win_types.h"

struct HICON__ {
    QIcon icon;
};

inline QIcon IconOf(HICON hIcon) { return hIcon ? hIcon->icon : QIcon(); }
