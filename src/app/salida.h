#pragma once

/// "Salir": closes every window of the session, ends the session, and the program ends once no
/// window is left. A window holding unsaved work that refuses (Form::puedecerrar) keeps every
/// window and the session as they are.
void salirdelsistema();
