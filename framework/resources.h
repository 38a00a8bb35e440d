#pragma once
// The program's resource script as the framework reads it: dialog templates, the string
// table and the version. Icons are files in Qt's resource system under
// ":/rsrc/ICON/<group>/<size>" (XPM), one file per image size.

#include <QString>
#include <span>

#include "framework/dialog_template.h"
#include "platform/win_types.h"

struct StringResource {
    UINT id;
    const char* text;  // UTF-8
};

struct VersionResource {
    const char* fileVersion;     // "1.1.3.5"
    const char* productVersion;  // "1.1.3.0"
    const char* stringBlock;     // language and code page of the text fields, "041104b0"
    // The text fields, UTF-8.
    const char* comments;
    const char* companyName;
    const char* fileDescription;
    const char* internalName;
    const char* legalCopyright;
    const char* originalFilename;
    const char* productName;
};

struct ResourceScript {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
    const VersionResource* version;
};

// Makes a script's resources available to the framework; a script registered later is
// searched first. The script must outlive every lookup.
void RegisterResourceScript(const ResourceScript& script);

// Null when no registered script has that dialog template.
const DialogTemplate* FindDialogTemplate(UINT nIDTemplate);
// The UTF-8 text of string nID, or null.
const char* FindStringResource(UINT nID);
// A text of the resource script (UTF-8) in the desktop's language: its translation in the
// context "Resources" when one is installed, else the text as the script has it (the script's
// own language stays the source and the default).
QString ResourceText(const char* text);
// The version of the newest registered script that has one, or null.
const VersionResource* FindVersionResource();

#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define MAKEINTRESOURCE MAKEINTRESOURCEA

// The module that holds a resource: always the program itself (null).
HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);

// Loads icon group lpIconName (an integer id) from the program's resources. The icon lives as
// long as the program; loading it again gives the same handle. A group with no image is an
// empty icon, not an error. Null for a name that is not an integer id.
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);

// The system's large icon size.
int GetSystemMetrics(int nIndex);
