#pragma once

namespace tav::forms {

/// Makes Enter and the keypad's Enter press the focused push button, in every window of the
/// program, as Space does. Only a focused button is pressed: Enter in a box, a list or a grid goes
/// on to that control as before, and no button turns into a default one. Held down, the key presses
/// the button once. Installed once on the application (the program's start, the test runner);
/// calling it again does nothing.
void installEnterPressesFocusedButton();

} // namespace tav::forms
