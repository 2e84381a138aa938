#pragma once

namespace tav::dialogs {

/// From now on every file dialog of the application, the program's own and those Qt opens by itself
/// (the printer dialog's choice of a file), tells files by their names alone: the type column and the
/// icons come from the name, and no file the dialog lists is opened. The database's files above all:
/// a read by anything but SQLite closes a descriptor on them, and with it every lock SQLite holds
/// there for this process (they belong to the process, not to the descriptor), so that another desk
/// takes the write-ahead log away from under this one. The dialogs are Qt's own, never the desktop's,
/// which reads files to tell their type too. The printer dialog, which opens the file it is to print
/// to before it prints, takes no file of the database. Installed once with the application object (tav's
/// dialogs do it as they are linked in); further calls do nothing.
void guardFileDialogs();

} // namespace tav::dialogs
