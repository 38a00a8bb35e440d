#include "framework/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <map>
#include <vector>

#include "framework/cstring.h"
#include "framework/icon.h"
#include "framework/messages.h"
#include "platform/encoding.h"

namespace {

std::vector<const ResourceScript*>& scripts() {
    static std::vector<const ResourceScript*> s;
    return s;
}

}  // namespace

void RegisterResourceScript(const ResourceScript& script) {
    scripts().insert(scripts().begin(), &script);
}

const DialogTemplate* FindDialogTemplate(UINT nIDTemplate) {
    for (const ResourceScript* s : scripts())
        for (const DialogTemplate& t : s->dialogs)
            if (t.id == nIDTemplate) return &t;
    return nullptr;
}

const char* FindStringResource(UINT nID) {
    for (const ResourceScript* s : scripts())
        for (const StringResource& r : s->strings)
            if (r.id == nID) return r.text;
    return nullptr;
}

const VersionResource* FindVersionResource() {
    for (const ResourceScript* s : scripts())
        if (s->version) return s->version;
    return nullptr;
}

QString ResourceText(const char* text) { return QCoreApplication::translate("Resources", text); }

// As the string table of the desktop's language gives it.
BOOL CString::LoadString(UINT nID) {
    const char* text = FindStringResource(nID);
    if (!text) return FALSE;
    m_str = Utf8ToCp932(ResourceText(text).toUtf8().toStdString());
    return TRUE;
}

HINSTANCE AfxFindResourceHandle(LPCSTR, LPCSTR) { return nullptr; }

HICON LoadIconA(HINSTANCE, LPCSTR lpIconName) {
    if (!lpIconName || !IS_INTRESOURCE(lpIconName)) return nullptr;
    const auto group = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(lpIconName));
    // Icons live as long as the program, like the resources they come from.
    static auto* icons = new std::map<unsigned, HICON__>;
    auto [it, added] = icons->try_emplace(group);
    if (added) {
        const QDir dir(QStringLiteral(":/rsrc/ICON/%1").arg(group));
        for (const QString& size : dir.entryList(QDir::Files)) {
            const QPixmap image(dir.filePath(size), "XPM");
            if (!image.isNull()) it->second.icon.addPixmap(image);
        }
    }
    return &it->second;
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        default:
            return 0;
    }
}
