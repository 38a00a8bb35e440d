/*
 * Holds the program's dialog templates, its menu string and its version data as constant tables,
 * bundled in kScript and handed out by SoroneResources(). The main dialog is partly computed:
 * ChartButton() turns a chart index into an id, label and position, and MainItems() adds the
 * reading controls after the 49 chart buttons. The other tables are written out by hand, except
 * that the natural chart's controls come from NaturalChartItems(). The tables refer to one
 * another, so each is defined after those it uses.
 */
#include "res/sorone_rc.h"

#include <array>

#include "res/natural_chart_rc.h"
#include "res/resource_ids.h"
#include "version.h"

// The index is both the clip number and the position in the chart. The や column repeats い and え at
// 36 and 38 to fill its five places; dropping them would shift the kana after them and break the k
// / 5 layout.
const char* const g_chartLabels[49] = {
    "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す",
    "せ", "そ", "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は",
    "ひ", "ふ", "へ", "ほ", "ま", "み", "む", "め", "も", "や", "い", "ゆ", "え",
    "よ", "ら", "り", "る", "れ", "ろ", "わ", "を", "ん", "？",
};

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The chart: ten columns from right to left, five rows; the わ column has four buttons.
DialogItem ChartButton(int k) {
    // For く, k = 7: column 1 and row 2 give x = 120, y = 30 and id 1062. The last button, k = 48,
    // lands in column 9, row 3, at x = 0, y = 45, which leaves the space below it for the switch
    // and the read button.
    const int column = k / 5;
    const int row = k % 5;
    return DialogItem{ChartButtonId(k),
                      ControlClass::Button,
                      g_chartLabels[k],
                      static_cast<short>(135 - 15 * column),
                      static_cast<short>(15 * row),
                      15,
                      15,
                      kChild | WS_TABSTOP | BS_PUSHBUTTON | BS_FLAT,
                      0};
}

// The size is the 49 chart buttons plus three more controls at indexes 49 to 51; adding a control
// means raising it here and in kMainItems.
std::array<DialogItem, 52> MainItems() {
    std::array<DialogItem, 52> items{};
    for (int k = 0; k < 49; ++k) items[k] = ChartButton(k);
    items[49] = {IDC_READ,
                 ControlClass::Button,
                 "♪",
                 0,
                 74,
                 15,
                 15,
                 kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 WS_EX_DLGMODALFRAME};
    items[50] = {IDC_TEXT, ControlClass::Edit,
                 "",       15,
                 76,       135,
                 14,       kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                 0};
    items[51] = {IDC_WRITEBACK,
                 ControlClass::Button,
                 "↓",
                 1,
                 61,
                 13,
                 11,
                 kChild | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE,
                 0};
    return items;
}

const std::array<DialogItem, 52> kMainItems = MainItems();

// SS_NOTIFY makes a static control report clicks to its dialog. The explosion leaves it out, so
// clicks on it send no notification.
constexpr DWORD kRocket = kChild | SS_ICON | SS_NOTIFY;

// A text of "#" and a number names the icon by its resource id: "#129" is IDI_ROCKET_UR. These
// numbers must change together with the IDI_ constants.
const DialogItem kAboutItems[] = {
    {IDC_ROCKET_UR, ControlClass::Static, "#129", 2, 17, 20, 20, kRocket, WS_EX_TRANSPARENT},
    {IDC_ROCKET_DR, ControlClass::Static, "#130", 0, 90, 20, 20, kRocket, WS_EX_TRANSPARENT},
    {IDC_ROCKET_DL, ControlClass::Static, "#131", 0, 67, 20, 20, kRocket, WS_EX_TRANSPARENT},
    {IDC_ROCKET_UL, ControlClass::Static, "#132", 0, 40, 20, 20, kRocket, WS_EX_TRANSPARENT},
    {IDC_EXPLOSION, ControlClass::Static, "#133", 1, 0, 20, 20, kChild | SS_ICON, 0},
};

constexpr const char* kFont = "ＭＳ Ｐゴシック";

const DialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, "sorone2005 - ZELKA", kFont, 9, 0, 0, 159, 111,
     WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, kAboutItems},
    {IDD_SORONE_DIALOG, "sorone2005", kFont, 9, 0, 0, 151, 91,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
     WS_EX_APPWINDOW | WS_EX_ACCEPTFILES, kMainItems},
    {IDD_NATURAL_CHART, "sorone2005 - 濁音・半濁音・拗音", kFont, 9, 0, 0, 220, 123,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, NaturalChartItems()},
};

const StringResource kStrings[] = {
    {IDS_ABOUTBOX, "SORONEのZELKA情報(&A)..."},
};

const VersionResource kVersion = {
    SORONE_FILE_VERSION,
    SORONE_PRODUCT_VERSION,
    "041104b0",
    "五十音図の音を聞く学習用プログラム",
    "ZELKA",
    "話す五十音図 sorone2005",
    "sorone",
    "Copyright (C) ZELKA",
    "sorone",
    "sorone2005",
};

const ResourceScript kScript = {kDialogs, kStrings, &kVersion};

}  // namespace

// The script has static storage, so the reference stays valid while the program runs.
const ResourceScript& SoroneResources() { return kScript; }
