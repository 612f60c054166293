#pragma once
// The window bars' exported routines: the lights bar, the status and information bars, the
// button bar with its picture buttons, and the function-key bar. The main program creates
// them as children of its main window and feeds them through the messages of
// common/program_messages.h.

#include "common/kit_api.h"
#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

// The window property under which each bar and button keeps its record.
inline constexpr uint16_t kBarRecordProperty = 100;

// The panel's nine lamps and, after them, the ring indicator, CTS and our own RTS.
inline constexpr int kLampCount = 12;
inline constexpr int kMaxBarButtons = 30;
inline constexpr int kStatusTextBytes = 128;
inline constexpr int kPaneTextBytes = 32;

// What a picture button shows and sends. The button takes over image: it deletes it when
// a new description replaces it and when the button is destroyed.
struct ButtonDescription {
    plat::Hwnd owner; // receives the command and the help-line messages
    uint16_t command;
    int32_t argument; // the command message's lParam
    plat::HGdi image;
    int16_t enabled;
};

// A function-key button: its label (used only when it is inserted), command and flags.
struct FuncButtonDescription {
    char text[20];
    uint16_t command;
    uint16_t flags;
};
inline constexpr uint16_t kFuncButtonEnabled = 4;
inline constexpr uint16_t kFuncButtonDisabled = 8;

// The script buttons' commands: script button k (1..10) is 1583 + k.
inline constexpr uint16_t kFirstScriptButtonCommand = 1584;
inline constexpr uint16_t kLastScriptButtonCommand = 1593;

OSTRAKIT_API plat::Hwnd CREATELIGHTSBAR(plat::Hwnd parent);
OSTRAKIT_API plat::LResult LIGHTSBARWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam,
                                            plat::LParam lParam);
// Stores the state of lamp 1..12 and draws it at once; 1. Any other lamp changes nothing.
OSTRAKIT_API int16_t SETLIGHTS(plat::Hwnd bar, int16_t lamp, int16_t state);
// Loads the lamp pictures monochromeLights selects and repaints the session's lights bar; 0.
OSTRAKIT_API int16_t REPROCESSLIGHTS(Session* s);

OSTRAKIT_API plat::Hwnd CREATESTATUSBAR(plat::Hwnd parent);
OSTRAKIT_API plat::Hwnd CREATEINFOBAR(plat::Hwnd parent);
OSTRAKIT_API plat::LResult STATUSBARWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam,
                                            plat::LParam lParam);
OSTRAKIT_API plat::LResult INFOBARWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam);

OSTRAKIT_API plat::Hwnd CREATEBUTTONBAR(plat::Hwnd parent);
OSTRAKIT_API plat::LResult BUTTONBARWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam,
                                            plat::LParam lParam);
OSTRAKIT_API plat::LResult BUTTONWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam);
// Redraws every button of the bar.
OSTRAKIT_API void REPAINTBUTTONS(plat::Hwnd bar);

OSTRAKIT_API plat::Hwnd CREATEFUNCBAR(plat::Hwnd parent);
OSTRAKIT_API plat::LResult FUNCBARWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam);
OSTRAKIT_API plat::LResult CREATEFUNCBARBUTTON(plat::Hwnd bar, int16_t position, const char* text, uint16_t command,
                                               uint16_t flags);
OSTRAKIT_API plat::LResult CHANGEFUNCBARBUTTON(plat::Hwnd bar, int16_t position, const char* text, uint16_t command,
                                               uint16_t flags);
