/*
 * Stores a tree of folders as rows of one SQLite table and builds a TPeerFolder tree from such a
 * table. TRowWriter numbers the items so that a folder comes before everything in it, and Load
 * depends on that order: it reads the rows by id and finds each parent among the folders already
 * made. TDatabase owns the connection and its statements, and its errors become exceptions.
 */
#include "bench/TSqlitePeer.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "VM/TVMFolder.h"

namespace {

// Closes the database and finishes its statements however a step ends.
class TDatabase {
public:
    TDatabase(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // SQLite usually gives a handle even when opening fails, and the message belongs to
            // it. So the text is copied before the close, which has to happen here because no
            // destructor runs after a throwing constructor.
            const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "no memory";
            sqlite3_close(db_);
            throw std::runtime_error("SQLite cannot open " + path + ": " + message);
        }
    }
    ~TDatabase() {
        // Statements go first, as sqlite3_close refuses to close a connection that still has some.
        for (sqlite3_stmt* statement : statements_) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db_);
    }
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    void Execute(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail();
        }
    }

    // The statement stays owned by this object; callers must not finalize it.
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            Fail();
        }
        statements_.push_back(statement);
        return statement;
    }

    [[noreturn]] void Fail() const { throw std::runtime_error(sqlite3_errmsg(db_)); }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

class TRowWriter {
public:
    TRowWriter(TDatabase& db, sqlite3_stmt* insert) : db_(db), insert_(insert) {}

    // Writes the folder's row, its notes and then its sub-folders. A root with two notes gets id
    // 1, the notes 2 and 3, and the first sub-folder 4. A parent of 0 stands for none, as ids
    // start at 1.
    void Folder(const TVMFolder& folder, std::int64_t parent) {
        const std::int64_t id = Row(folder, parent, true);
        for (int i = 0; i < folder.NoteCount(); ++i) {
            Row(*folder.Notes(i), id, false);
        }
        for (int i = 0; i < folder.FolderCount(); ++i) {
            Folder(*folder.Folders(i), id);
        }
    }

private:
    std::int64_t Row(const TVMNote& item, std::int64_t parent, bool folder) {
        const std::int64_t id = ++lastId_;
        sqlite3_bind_int64(insert_, 1, id);
        if (parent == 0) {
            // Bindings outlast a reset, so the null has to be bound explicitly.
            sqlite3_bind_null(insert_, 2);
        } else {
            sqlite3_bind_int64(insert_, 2, parent);
        }
        sqlite3_bind_int(insert_, 3, folder ? 1 : 0);
        sqlite3_bind_double(insert_, 4, item.Stamp());
        // SQLITE_STATIC makes SQLite use the text in place, so it must stay unchanged until the
        // step is done.
        sqlite3_bind_blob(insert_, 5, item.Text().data(), static_cast<int>(item.Text().size()),
                          SQLITE_STATIC);
        if (sqlite3_step(insert_) != SQLITE_DONE) {
            db_.Fail();
        }
        // Without the reset, the next row's values could not be bound.
        sqlite3_reset(insert_);
        return id;
    }

    TDatabase& db_;
    sqlite3_stmt* insert_;
    std::int64_t lastId_ = 0;
};

}  // namespace

void TSqlitePeer::Write(const TVMFolder& folder, const std::string& path) {
    // An old file would already have the table, and CREATE TABLE would fail.
    std::filesystem::remove(path);
    TDatabase db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.Execute("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    db.Execute(
        "CREATE TABLE items(id INTEGER PRIMARY KEY, parent INTEGER, folder INTEGER, stamp REAL, "
        "text BLOB)");
    // One transaction around all rows spares a commit for every insert.
    db.Execute("BEGIN");
    TRowWriter(db, db.Prepare("INSERT INTO items VALUES(?, ?, ?, ?, ?)")).Folder(folder, 0);
    db.Execute("COMMIT");
}

std::unique_ptr<TPeerFolder> TSqlitePeer::Load(const std::string& path) {
    TDatabase db(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    // The file is read through the page cache's own pages instead of copies of them.
    db.Execute("PRAGMA mmap_size=4294967296");
    sqlite3_stmt* select =
        db.Prepare("SELECT id, parent, folder, stamp, text FROM items ORDER BY id");
    std::unique_ptr<TPeerFolder> root;
    // The folders by their ids; notes take no place here.
    std::vector<TPeerFolder*> folders;
    int step = 0;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        const auto id = static_cast<std::size_t>(sqlite3_column_int64(select, 0));
        const bool isFolder = sqlite3_column_int(select, 2) != 0;
        const double stamp = sqlite3_column_double(select, 3);
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 4));
        const int size = sqlite3_column_bytes(select, 4);
        TPeerFolder* parent = nullptr;
        if (sqlite3_column_type(select, 1) != SQLITE_NULL) {
            const auto parentId = static_cast<std::size_t>(sqlite3_column_int64(select, 1));
            // Ids of notes below the highest folder id leave null entries here, so a row that
            // names a note as its parent is refused too.
            if (parentId >= folders.size() || folders[parentId] == nullptr) {
                throw std::runtime_error("an item before its folder in " + path);
            }
            parent = folders[parentId];
        } else if (root) {
            throw std::runtime_error("two roots in " + path);
        }
        std::unique_ptr<TPeerNote> note;
        TPeerFolder* folder = nullptr;
        if (isFolder) {
            auto made = std::make_unique<TPeerFolder>();
            // The raw pointer stays good after the unique_ptr is moved into its owner.
            folder = made.get();
            if (folders.size() <= id) {
                folders.resize(id + 1);
            }
            folders[id] = folder;
            if (parent == nullptr) {
                root = std::move(made);
            } else {
                parent->Folders.push_back(std::move(made));
            }
        } else {
            if (parent == nullptr) {
                throw std::runtime_error("a note without a folder in " + path);
            }
            note = std::make_unique<TPeerNote>();
        }
        TPeerNote& item = folder != nullptr ? *folder : *note;
        item.Parent = parent;
        item.Stamp = stamp;
        // Copies the bytes, because SQLite's pointer is valid only until the next step. An empty
        // text arrives as a null pointer with size 0 and gives an empty array.
        item.Text = QByteArray(bytes, size);
        if (note) {
            parent->Notes.push_back(std::move(note));
        }
    }
    // The loop also ends on an error, which only the last result tells from the end of the rows.
    if (step != SQLITE_DONE) {
        db.Fail();
    }
    if (!root) {
        throw std::runtime_error("no items in " + path);
    }
    return root;
}
