#pragma once
// CString: a byte string in the program's code page (CP932), NUL-terminated, as the program's
// code uses it. Built on std::string; it has no Qt dependency so that reading/ can use it alone.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win_types.h"

class CString {
public:
    CString() = default;
    CString(LPCSTR psz) : m_str(psz ? psz : "") {}     // NOLINT: implicit, as callers use it
    CString(std::string_view bytes) : m_str(bytes) {}  // NOLINT
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR psz) {
        // Through a temporary: GCC 12 warns wrongly about assign(const char*) when inlined.
        m_str = std::string(psz ? psz : "");
        return *this;
    }

    // Appends a NUL-terminated string: the bytes up to its first NUL.
    CString& operator+=(LPCSTR psz) {
        if (psz) m_str.append(psz);
        return *this;
    }
    CString& operator+=(const CString& s) {
        m_str.append(s.m_str);
        return *this;
    }
    // Appends exactly these bytes (the caller has already dealt with any NUL in them).
    void Append(const char* p, std::size_t n) { m_str.append(p, n); }

    // Lengths and positions are std::ptrdiff_t, so that a text past 2 GiB keeps its length.
    std::ptrdiff_t GetLength() const { return static_cast<std::ptrdiff_t>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    // The byte at nIndex; the terminating NUL is at GetLength().
    char operator[](std::ptrdiff_t nIndex) const { return m_str.c_str()[nIndex]; }
    operator LPCSTR() const { return m_str.c_str(); }  // NOLINT

    // Loads string resource nID from the program's string table; FALSE if there is none.
    // Defined in the framework, which owns the string table.
    BOOL LoadString(UINT nID);

    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.m_str == (b ? b : ""); }

private:
    std::string m_str;
};
