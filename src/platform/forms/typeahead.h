#pragma once

class QWidget;

namespace tav::forms {

/// Keeps the keys typed ahead for the window that comes next, in every window of the program. On a
/// screen with a window manager the keys go where the window system sends them as they are typed:
/// while one window gives way to the next (a message box answered, a window closed, a modal window
/// opened) the window manager hands them over a moment later, and meanwhile they reached a window that
/// a modal one blocks (Qt drops them), the window manager itself, or a window about to go. From the
/// moment a window of the program that has the keys goes until the window system has made the next
/// one active (a modal window opened meanwhile is the next one), the keys come to the program and
/// wait; so do keys typed while a modal window keeps them from the window that received them, and
/// while a window that takes no keys shows (passKeysOn()). Then they reach the control with the focus
/// in the window in front, in the order typed. No key waits more than two seconds: a window that
/// should have the keys is asked for again meanwhile, and after that the keys go where the window
/// system sends them. Headless, where no window manager stands between, the next window is asked for
/// likewise and the keys need no keeping. Installed once on the application (the program's start,
/// the test runner); calling it again does nothing.
void installKeysTypedAhead();

/// Called by a top-level window about to hide, before the window system hears of it: when it has the
/// keys, the keys typed from then on wait for the window that comes next (see installKeysTypedAhead();
/// the window's hiding alone starts that a moment later, once the window system may have sent a key
/// elsewhere).
void handKeysOver(QWidget& leaving);

/// Marks `window`, a top-level window that takes no keys (a progress window), as one that passes
/// them on: keys typed while it shows wait for the window that has the keys after it.
void passKeysOn(QWidget& window);

} // namespace tav::forms
