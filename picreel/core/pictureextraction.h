#pragma once

#include "picreel/core/picturelist.h"

#include "platform/result.h"

#include <QString>

namespace talvane::picreel {

// What the extraction asks of its progress window between two files.
class ExtractionProgress
{
public:
    virtual ~ExtractionProgress() = default;
    // Lets the waiting events through; true once the user has cancelled.
    virtual bool cancelled() = 0;
    virtual void setPosition(int position) = 0;
};

struct ExtractionOutcome
{
    int copied = 0;
    int failed = 0;
    bool cancelled = false;
};

// Copies every picture of the list, in list order, into folder, which is made first when it
// does not exist. Copies never overwrite: a name that is taken gets "(0)", "(1)" ... before its
// extension. Before each file the progress is asked whether to go on and then set to
// (i + 1) x 100 div count. Failed copies are skipped.
ExtractionOutcome extractPictures(const PictureList &pictures, const QString &folder,
                                  ExtractionProgress &progress);

// Creates a folder and every missing folder above it, one level after another; failures are
// left for the copies to meet.
void makeFolderLevels(const QString &folder);

// The destination for fileName in folder that no file holds yet: the name itself, else
// name(0).ext, name(1).ext, and so on.
QString freeDestination(const QString &folder, const QString &fileName);

// Copies a file byte for byte to a destination that must not exist yet; a copy that fails
// part-way is removed.
Result<void> copyWithoutOverwrite(const QString &source, const QString &destination);

} // namespace talvane::picreel
