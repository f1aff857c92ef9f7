// The extraction driver: selection, totals, and the loop over the members.
// Members of TZipExtractor (ZipExtractor.h says how the class is split).
#include "platform/Files.h"
#include "unzip/ExtractionRun.h"
#include "unzip/Selection.h"
#include "unzip/ZipExtractor.h"

namespace {

// Members of a volume set are taken in physical order, so that each volume
// is asked for once; the caller's order comes back when the run ends, also
// after an error.
class TPhysicalOrder {
public:
    explicit TPhysicalOrder(TZipExtractor& owner) : owner_(owner) {
        if (owner_.EndCentral().ThisDiskNumber != 0 && owner_.SortMode != TZipSortMode::ByNone) {
            remembered_ = owner_.SortMode;
            owner_.Sort(TZipSortMode::ByNone);
        }
    }
    ~TPhysicalOrder() {
        if (remembered_) {
            try {
                owner_.Sort(*remembered_);
            } catch (...) {
                // Out of memory while rebuilding the view: the physical
                // order stays, which is a valid view.
                owner_.SortMode = TZipSortMode::ByNone;
            }
        }
    }
    TPhysicalOrder(const TPhysicalOrder&) = delete;
    TPhysicalOrder& operator=(const TPhysicalOrder&) = delete;

private:
    TZipExtractor& owner_;
    std::optional<TZipSortMode> remembered_;
};

} // namespace

int TZipExtractor::UnZip() {
    if (destDir_ == "?") {
        return 0;
    }
    // Also after an error (a member that cannot be read, a handler's
    // exception): the archive is not left open.
    const TClosesZip closer(*this);
    OpenZip();
    return RunExtraction();
}

int TZipExtractor::RunExtraction() {
    const TBusy busy(*this);
    TExtractionRun run;
    if (!TestOnly && !destDir_.empty() && !platform::DirExists(destDir_)) {
        platform::ForceDirs(destDir_);
    }
    TPhysicalOrder order(*this);

    totalBytes_ = 0;
    bytesDone_ = 0;
    run.count = Count();
    for (int i = 0; i < Count(); ++i) {
        TZipHeaderInfo& entry = *View().Items(i);
        entry.Selected = IsEntrySelected(entry, DoAll, RecreateDirs, filesList_);
        if (entry.Selected) {
            totalBytes_ += entry.UncompressedSize;
        } else {
            --run.count;
        }
    }

    bool stopNow = false;
    if (OnStartUnZipInfo) {
        OnStartUnZipInfo(*this, run.count, totalBytes_, stopNow);
    }
    if (run.count > 0 && !stopNow) {
        for (int i = 0; i < Count(); ++i) {
            if (!DoAll && !View().Items(i)->Selected) {
                continue;
            }
            do {
                ExtractEntry(run, i);
            } while (run.retry);
        }
    }
    return run.count;
}
