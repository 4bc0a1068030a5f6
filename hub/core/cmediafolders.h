#pragma once

#include <QString>
#include <array>

namespace talvane::platform {
class UserStore;
}

namespace talvane::hub {

// The suite's per-user media tree (favourites, downloads, working folders) and the per-user store
// record that tells the sibling programs where it is, under Software\Qorin\Mobile\<hub version>.
// The hub prepares both at every start, before anything else runs.
class CMediaFolders
{
public:
    // Folder kinds, by their codes.
    enum Kind
    {
        MobileDownload = 0,
        FavoriteTree = 1,
        Photo = 2,
        PhotoSample = 3,
        Ring = 4,
        RingSample = 5,
        Frame = 6,
        FrameSample = 7,
        Animation = 8,
        Temp = 9,
        TempDdr = 10,
        TempCompose = 11,
        TempUpload = 12,
        TempDownload = 13,
    };

    // The record's key is made from the version of `executable`, by default the running program.
    explicit CMediaFolders(const QString &executable = QString());
    ~CMediaFolders();
    CMediaFolders(const CMediaFolders &) = delete;
    CMediaFolders &operator=(const CMediaFolders &) = delete;

    // Reads the record (writing the defaults of what is missing), creates the tree, copies the
    // delivered samples into Sample folders made for the first time, and empties the temporary
    // folders temp_DDR, temp_Compose and temp_Upload. Nothing is reported; what fails is skipped.
    void prepareMediaFolders();

    // Only reads the record the hub keeps (for the sibling programs); false when it is incomplete.
    bool readStoredRecord();

    // The folder of a kind; codes 2 to 8 and 10 to 13 end with '/', codes outside 0 to 13 give "".
    QString folderPath(int kind) const;

    QString versionText() const { return m_version; }
    QString recordKey() const;

    // The four parts of an executable's version as "%d.%02d.%04d.%02d"; empty when it has none.
    static QString versionTextOf(const QString &executable);
    // The local data base and the documents base, each ending with Orvik/Mobile1.0/.
    static QString localBase();
    static QString documentsBase();

private:
    bool readRecord(platform::UserStore &store);
    bool writeDefaults(platform::UserStore &store);

    QString m_version;
    // DB, Temp, MobileDownload, FavoriteTree, Outbox, SearchFolder, as read from the record.
    std::array<QString, 6> m_folders;
};

} // namespace talvane::hub
