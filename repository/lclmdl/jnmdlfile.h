// The local model file: a 9203-byte header (signature, version, zone directory and store
// information) followed by zones, one for each kind of content. Laid out byte by byte in
// docs/model-file.md.
#pragma once

#include "repository/lclmdl/jnstoreinfo.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>

enum IoMode : int {
    IO_READ = 0,
    IO_WRITE = 1,
    IO_APPEND = 2,
};

// Zones of the file; 0 means no current zone.
enum ZnType : int {
    ZN_NONE = 0,
    ZN_OBJECTS = 1,
    ZN_LARGEPROPS = 2,
    ZN_VERSIONS = 3,
    ZN_LEVELS = 4,
    ZN_USERS = 5,
    ZN_LANGUAGES = 6,
    ZN_VARIANTS = 7,
    ZN_VERBGROUPS = 8,
    ZN_DIAGRAMTYPES = 9,
    ZN_DIAGRAMELEMS = 10,
    ZN_OBJLOCKS = 11,
    ZN_ALIASTABLES = 12,
    ZN_TOPICTYPES = 13,
    ZN_TOPICSTYLES = 14,
    ZN_CONTROLSTATES = 15,
};

class JnMDLFile {
public:
    static constexpr int kHeaderLen = 9203;
    static constexpr int kZones = 17;
    static constexpr int kDirOff = 64;
    static constexpr int kDirEntryLen = 112;
    static constexpr int kInfoOff = 1968;
    static constexpr char kSignature[] = "@@@JNMODELDATABASE@@@v";

    // Append mode updates an existing file in place: the header is read and checked,
    // writes go where the stream is put, the end of the file to begin with.
    JnMDLFile(const char* pszPath, IoMode eMode, RyFileSystem& fs = RyDefaultFileSystem());
    JnMDLFile(const JnMDLFile&) = delete;
    JnMDLFile& operator=(const JnMDLFile&) = delete;
    // Closes the stream if Close did not; a written file then keeps the header it had.
    ~JnMDLFile();

    // Ends the current zone; a written file gets its final header and is put on the disk;
    // closes the file. 0 when any of it failed: the file is then no model to keep.
    int Close();

    int fIsOpen() const { return m_fOpen && m_fd.fIsOpen(); }
    int IsWrite() const { return m_eMode == IO_WRITE || m_eMode == IO_APPEND; }
    int IsAppend() const { return m_eMode == IO_APPEND; }

    // In append mode a zone starts at the end of the file.
    void StartZone(ZnType eZone);
    // Makes the zone current with the stream at its end; non-zero when it is. A zone that
    // another follows is first moved whole to the end of the file, so that what it gains
    // overwrites nothing; when the move fails nothing more is written and Close fails.
    int AppendZone(ZnType eZone);
    int ReachZone(ZnType eZone);
    void EndZone();
    ZnType CurrentZone() const { return m_eZone; }

    LONG ItemCount(ZnType eZone);
    void SetItemCount(ZnType eZone, LONG lCount);
    void SetItemCount(LONG lCount);
    void IncItemCount(LONG lCount);
    void NextItem();
    LONG ZoneLen(ZnType eZone);

    LONG Where() const { return m_fd.Where(); }
    int fSeekTo(LONG lPos);
    int fForward(LONG lCount);
    int fRead(void* pBuf, int iCount);
    int fWrite(const void* pBuf, int iCount);
    int Copy(JnFileDesc& target, LONG lCount);
    int Copy(JnMDLFile* pTarget, LONG lCount);
    JnFileDesc& Fd() { return m_fd; }
    const char* pszGetPath() const { return m_strPath; }

    void GetInfo(StoreInfo& info) const;
    void SetInfo(const StoreInfo& info);
    LONG GetLastUpdt() const;
    LONG GetLastUpdtTim() const;
    LONG GetForkLowSur() const;
    int bHasNewSurs() const;
    int iGetVerNo() const;

private:
    // The 32-bit field of a zone's directory entry: 0 start, 1 end, 2 item count.
    LONG DirField(ZnType eZone, int iField) const;
    void SetDirField(ZnType eZone, int iField, LONG lValue);
    LONG InfoField(int iOff) const;
    static bool fIsZone(ZnType eZone);
    // Every zone the directory names lies within the file and no two overlap; a file that
    // holds more than its header names its zones. A file cut short, or one whose header
    // was never written back, is no valid model.
    bool fValidDirectory();
    // Copies the zone's bytes to the end of the file and points its entry there.
    int fMoveZoneToEnd(ZnType eZone);

    int m_fOpen = 0;
    uint8_t m_abHeader[kHeaderLen] = {};
    JnFileDesc m_fd;
    RyString m_strPath;
    IoMode m_eMode;
    ZnType m_eZone = ZN_NONE;
    int m_iVerNo = 0;
};
