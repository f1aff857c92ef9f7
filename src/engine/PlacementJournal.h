#pragma once
// What a run changed, so that an aborted run can take it back: the files it
// put in place, and the files they replaced. A replaced file is not deleted
// but moved aside: renamed beside itself under a hidden name of its own (a
// rename within its folder, so within its volume, which costs nothing, never
// copies, and fails on a file held open exactly as deleting it would), and
// renamed back when the run is undone. The backups of a run that completed
// are discarded. A backup is never discarded while it is all that is left of
// its file: a restore that fails keeps it, to be tried again or named.
#include "engine/FileTree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TPlacementJournal {
public:
    // A file moved aside and its backup.
    struct TBackup {
        std::string path;
        std::string backup;
    };

    // Moves an existing file (read-only or not) out of the way; attributes
    // are its own, as the caller has just read them (ExistingFileAttrs), and
    // what it gets back if it is restored. With undoable false its
    // replacement stands even when the run is undone (a file of the system
    // directory); it is still put back by RestoreLast. False when it cannot be
    // moved; it then stays as it was.
    bool MoveAside(const std::string& path, std::uint32_t attributes, bool undoable = true);
    // Puts the file moved aside last back at its place (its replacement could
    // not be put there). False when it cannot be: its backup then stays
    // where it is, recorded (Stranded).
    bool RestoreLast();
    // Records a file that this run created at path.
    void RecordPlaced(const std::string& path);

    // Takes every step back that can be, the last first: files placed are
    // deleted, files moved aside come back with their attributes (all but
    // those whose replacement stands). A step that cannot be taken back now
    // (a file held open) stays recorded, its backup where it is, for the next
    // Undo. Returns the paths not taken back; empty when all were.
    std::vector<std::string> Undo();
    // The files moved aside that are not back although their replacement is
    // not in place (a restore failed): each backup is all that is left of its
    // file. In the order they were moved aside.
    std::vector<TBackup> Stranded() const;
    // Deletes the backups of the replacements that stand: every one after a
    // run that completed; after Undo, those whose replacement an undo keeps.
    // A stranded backup is kept. Returns what could not be deleted at once.
    TUndeleted DiscardBackups();

private:
    struct Step {
        std::string path;
        std::string backup; // empty for a placed file
        std::uint32_t attributes = 0;
        bool undoable = true;
        bool stranded = false;
    };
    // Renames a step's backup back; marks the step stranded when it cannot.
    static bool PutBack(Step& step);

    std::vector<Step> steps_;
};

} // namespace engine
