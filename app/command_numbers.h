/*
 * Defines the numbers by which DispatchCommand chooses an action. The values stay below 32768,
 * because the session stores some of them as int16_t. Two blocks, the script buttons and the
 * function keys, are tested as ranges before the switch, so a number added inside them would never
 * reach a case of its own.
 */
#pragma once
// The main window's command numbers: menu items, accelerators, buttons and the commands the
// program posts to itself.

#include <cstdint>

namespace cmd {
constexpr uint16_t directory = 1500;
constexpr uint16_t print = 1501;
constexpr uint16_t printerSetup = 1502;
constexpr uint16_t exit = 1503;
constexpr uint16_t saveConfiguration = 1504;
constexpr uint16_t copy = 1520;
constexpr uint16_t paste = 1521;
constexpr uint16_t clear = 1522;
constexpr uint16_t copyTo = 1523;
constexpr uint16_t pasteFrom = 1524;
constexpr uint16_t copyAll = 1525;
constexpr uint16_t dial = 1540;
constexpr uint16_t batchDial = 1541;
constexpr uint16_t hangUp = 1542;
constexpr uint16_t openLog = 1543;
constexpr uint16_t holdLog = 1544;
constexpr uint16_t closeLog = 1545;
constexpr uint16_t sendFile = 1546;
constexpr uint16_t receiveFile = 1547;
constexpr uint16_t autoAnswer = 1548;
constexpr uint16_t connectLocal = 1549;
constexpr uint16_t disconnectPort = 1550;
constexpr uint16_t hostMode = 1551;
constexpr uint16_t hostSettings = 1552;
constexpr uint16_t initializeModem = 1553;
constexpr uint16_t functionKeys = 1560;
constexpr uint16_t modemSettings = 1561;
constexpr uint16_t paths = 1562;
constexpr uint16_t preferences = 1563;
constexpr uint16_t portSettings = 1564;
constexpr uint16_t sessionSettings = 1565;
constexpr uint16_t scriptButtons = 1566;
constexpr uint16_t tools = 1567;
constexpr uint16_t terminal = 1568;
constexpr uint16_t windows = 1569;
constexpr uint16_t recordScript = 1580;
constexpr uint16_t pauseRecording = 1581;
constexpr uint16_t stopRecording = 1582;
constexpr uint16_t scriptEditor = 1583;
// Ten numbers, 1584 to 1593, as many as there are script button names in the configuration.
constexpr uint16_t firstScriptButton = 1584;
constexpr uint16_t lastScriptButton = 1593;
// One past the last script button, so it is handled as a session command and not as a button.
constexpr uint16_t startScriptThenConnect = 1594;
constexpr uint16_t helpIndex = 1600;
constexpr uint16_t helpKeyboard = 1601;
constexpr uint16_t helpCommands = 1602;
constexpr uint16_t helpUsing = 1604;
constexpr uint16_t about = 1605;
constexpr uint16_t deviceStatus = 1610;
constexpr uint16_t transmitBreak = 1615;
// Twelve consecutive numbers in the order of the virtual keys, since the handler subtracts a fixed
// 1113 to get the key.
constexpr uint16_t firstFunctionKey = 1225;
constexpr uint16_t lastFunctionKey = 1236;
} // namespace cmd
