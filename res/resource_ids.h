#pragma once
// Resource and command identifiers of the program.

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_SORONE_DIALOG 102

#define IDR_MAINFRAME 128
#define IDI_ROCKET_UR 129
#define IDI_ROCKET_DR 130
#define IDI_ROCKET_DL 131
#define IDI_ROCKET_UL 132
#define IDI_EXPLOSION 133

// The chart buttons: あ is 1002, the other kana follow in chart order from 1056 (い) to 1102 (ん).
#define IDC_KANA_A 1002
#define IDC_KANA_I 1056
#define IDC_KANA_N 1102
#define IDC_QUESTION 1103
#define IDC_READ 1104
#define IDC_ROCKET_UR 1105
#define IDC_ROCKET_DR 1106
#define IDC_ROCKET_DL 1107
#define IDC_ROCKET_UL 1108
#define IDC_EXPLOSION 1109
#define IDC_TEXT 1110
#define IDC_WRITEBACK 1113

#define IDM_ABOUTBOX 0x0010
