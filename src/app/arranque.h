#pragma once

/// The program's start: registers the windows and the report layouts and shows the splash, which nothing
/// precedes. No database is touched until the login window loads.
void iniciarprograma();
