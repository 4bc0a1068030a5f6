#pragma once

#include "platform/result.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace talvane::transferkit {
struct MpdArchive;
}

// TransferKit: what the hub calls to move files between the PC and the handset.
//
// A CUpDownLoad is bound to a COM port (SetConnectPort), checked with ATInit, told what
// to move (SetDataType), and then runs one transfer to its end in StartDownload (handset
// to PC) or StartUpload (PC to handset) on the calling thread, reporting progress 0 to
// 100 through the function installed with SetProgressFunc. Results: 1 success, -2 the
// handset's memory is full, -1 any other failure. The object is not shared between
// threads while a call runs.

// Codes for tag_DataType::nDataType.
enum FileDataType : std::int32_t
{
    FileDataJava = 8,        // a Java application: the path names the JAD, the JAR lies beside it
    FileDataAllFolders = 15, // every file of every folder of the handset: a backup file
    FileDataContacts = 110,  // the handset's contacts: a backup file
};

// What to transfer: the third integer is the code, the text the file path (zero-terminated,
// in the system's 8-bit encoding). The other integers are not used.
struct tag_DataType
{
    std::int32_t nReserved0;
    std::int32_t nReserved1;
    std::int32_t nDataType;
    std::int32_t nReserved3;
    std::int32_t nReserved4;
    char szPath[4096];
    std::int32_t nReserved5;
};
static_assert(sizeof(tag_DataType) == 5 * 4 + 4096 + 4);
static_assert(__builtin_offsetof(tag_DataType, nDataType) == 8);
static_assert(__builtin_offsetof(tag_DataType, szPath) == 20);
static_assert(__builtin_offsetof(tag_DataType, nReserved5) == 20 + 4096);

// Fills a record with a code and a path; false (and an empty path) when the path does not
// fit, so that a cut path can never name another file.
bool SetDataTypePath(tag_DataType &type, std::int32_t code, const char *path);

class CUpDownLoad
{
public:
    CUpDownLoad();
    virtual ~CUpDownLoad();
    CUpDownLoad(const CUpDownLoad &) = delete;
    CUpDownLoad &operator=(const CUpDownLoad &) = delete;

    int SetConnectPort(unsigned int port);
    // 1 when a handset of the family answers on the bound port within kIdentifyMs; the line is
    // closed again either way (each transfer opens it afresh).
    int ATInit();
    void SetDataType(const tag_DataType &type);
    // Handset to PC: codes 15 and 110. output receives the number of files carried.
    int StartDownload(int &output);
    // PC to handset: codes 15 (restore) and 8 (Java application). A backup file is read and
    // checked whole before the port is opened.
    int StartUpload(int &output);
    // A restore of a backup already read and checked (readMpdFile), as StartUpload does for
    // code 15, without reading the file again.
    int StartRestore(const talvane::transferkit::MpdArchive &backup, int &output);

    // After a transfer: what it carried, by handset folder (up to eleven folders), for
    // logs and the command line. nReserved0 is the file count, nReserved1 the bytes (capped
    // at 2^31 - 1), szPath the folder name; an unused record has an empty name.
    const tag_DataType &FolderSummary(int index) const;
    // One line saying why the last transfer call on this thread failed; empty after a success.
    static const char *LastError();

private:
    tag_DataType m_folders[11]; // the last transfer, by folder
    tag_DataType m_job;         // set by SetDataType
    std::int32_t m_port;        // bound COM port, 0 for none
};

namespace talvane::transferkit {
// How long a port is asked whether a handset answers: by a job on its port, by ATInit and on
// every port of a search alike. A handset may take up to nearly that long to answer a command.
inline constexpr int kIdentifyMs = 2000;

// The search for the handset that the hub and handset-transfer share: the given port first
// (when above 0), then COM2 to COM16 without it, all of them at once (firstAnsweringPort).
// Leaves the object bound to the port that answered and returns it, or -1.
int probeHandsetPort(CUpDownLoad &transfer, int first);

// The first of `ports`, in their order, at which a handset answers within kIdentifyMs, or -1.
// All are asked at once, so silent ports cost one wait together, not one each.
int firstAnsweringPort(const std::vector<int> &ports);

// Whether a handset of the family answers on COM port n within timeoutMs; the failure names
// the port: "COM7 is in use by another program", "no handset answers on COM7". Setting
// `cancel` ends the asking early.
Result<void> identifyHandset(int port, int timeoutMs, const std::atomic<bool> *cancel = nullptr);
} // namespace talvane::transferkit

// Installs the progress callback (nullptr for none). It is called on the thread that runs
// the transfer, with values from 0 to 100.
void SetProgressFunc(void (*progress)(int));
