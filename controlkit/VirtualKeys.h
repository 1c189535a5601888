#pragma once

// The classic text box's key and mouse codes: virtual key codes, the shift
// mask (1 Shift, 2 Ctrl, 4 Alt) and the button mask (1 left, 2 right,
// 4 middle).

#include "controlkit_export.h"

#include <qnamespace.h>
#include <QtGlobal>

class QKeyEvent;

/// The key and mouse codes of the controls' KeyDown, KeyUp and mouse events.
namespace ControlKit::VirtualKeys {

/// The virtual key code of Backspace.
constexpr qint16 kBack = 8;
/// The virtual key code of Tab.
constexpr qint16 kTab = 9;
/// The virtual key code of Enter.
constexpr qint16 kReturn = 13;

/// The virtual key code a Spanish Windows keyboard gives for the key of an
// event; 0 for a key that has none. Letters follow the Qt key, as Windows
// follows the layout's letters; the other character keys (digits, ñ, ç,
// punctuation and dead keys) follow the physical key, from the native scan
/// code, which Qt's Linux platforms deliver as an xkb keycode (evdev code + 8),
/// so Shift and AltGr never change the code between a key's press and release.
/// An event without a scan code (sent by a program) is placed by the
/// character its key types on a Spanish keyboard.
CONTROLKIT_EXPORT qint16 keyCode(const QKeyEvent &event);
/// The ANSI control code a key types (8 Backspace, 13 Enter, 27 Esc,
/// 1 to 26 for Ctrl+A to Ctrl+Z); 0 when it types no control code.
CONTROLKIT_EXPORT qint16 controlCode(const QKeyEvent &event);
/// The shift mask of modifiers: 1 Shift, 2 Ctrl, 4 Alt.
CONTROLKIT_EXPORT qint16 shiftMask(Qt::KeyboardModifiers modifiers);
/// The button mask of mouse buttons: 1 left, 2 right, 4 middle.
CONTROLKIT_EXPORT qint16 buttonMask(Qt::MouseButtons buttons);

} // namespace ControlKit::VirtualKeys
