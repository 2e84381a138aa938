#pragma once

/// The program's start: registers the panel windows and shows the splash, which nothing precedes.
/// No database is touched until the login window loads.
void iniciarprograma();
