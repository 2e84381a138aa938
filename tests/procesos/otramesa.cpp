// Another desk's program on the laboratory's database, in a process of its own as that desk's is:
// the locks SQLite takes on the files belong to a process, so only another one shows whether this
// program still holds its own. Runs one statement, prints the first column of each row it gives, one
// line each, and closes the connection; as the last connection on the file, closing ends the
// write-ahead log.
//
//     tavirelmon-otra-mesa <database> <statement>

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <database> <statement>\n", argv[0]);
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return 1;
    }
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, argv[2], -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::printf("%s\n", text ? reinterpret_cast<const char*>(text) : "");
        rc = SQLITE_OK;
    }
    const bool done = rc == SQLITE_DONE;
    if (!done)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return done ? 0 : 1;
}
