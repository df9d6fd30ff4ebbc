// The registration store: the read-only registry the component manager reads under
// HKEY_CLASSES_ROOT, filled from the type libraries of named folders and from registration
// files in the registry editor's text form, and the OLE calls that find and load a
// registered type library through it.
#pragma once

#include "platform/oleaut/oatypeinfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct RyRegNode;
using HKEY = RyRegNode*;
using REGSAM = DWORD;
// The roots; every other key is one that RegOpenKeyEx opened.
extern HKEY const HKEY_CLASSES_ROOT;
extern HKEY const HKEY_LOCAL_MACHINE;
constexpr REGSAM KEY_READ = 0x20019;
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;

struct RyTypeLibSources {
    // Folders whose .tlb, .olb, .dll and .ocx files are registered.
    std::vector<std::string> folders;
    // Registration files ("REGEDIT4"), read in order; a later value replaces an earlier one.
    std::vector<std::string> regFiles;
};

class RyTypeLibStore {
public:
    explicit RyTypeLibStore(const RyTypeLibSources& sources);
    virtual ~RyTypeLibStore();
    RyTypeLibStore(const RyTypeLibStore&) = delete;
    RyTypeLibStore& operator=(const RyTypeLibStore&) = delete;

    // The program's store: the folders of the user's profile ("Type Libraries"/"Folders",
    // separated by ';') and the program's "typelibs" folder; the registration files of that
    // folder ("*.reg", in name order), then the user's ("Tarn.reg" beside the profile).
    static RyTypeLibSources ProgramSources();

    // Keys and values as the registry's ANSI calls give them. Key names compare without
    // regard to case; subkeys enumerate in name order, numbers in a name by their value.
    LONG RegOpenKeyEx(HKEY hKey, const char* pszSubKey, DWORD ulOptions, REGSAM samDesired, HKEY* phkResult) const;
    LONG RegCloseKey(HKEY hKey) const;
    LONG RegEnumKey(HKEY hKey, DWORD dwIndex, char* pszName, DWORD cchName) const;
    // The default value of the subkey (of the key itself when null or ""); *pcbValue is the
    // buffer's size in, the value's size with its terminator out.
    LONG RegQueryValue(HKEY hKey, const char* pszSubKey, char* pszValue, LONG* pcbValue) const;
    // That default value read whole, the buffer grown as asked; false when it cannot be read.
    bool fReadDefault(HKEY hKey, const char* pszSubKey, std::string& strValue) const;
    LONG RegQueryValueEx(HKEY hKey, const char* pszValueName, DWORD* pdwReserved, DWORD* pdwType, BYTE* pbData,
                         DWORD* pcbData) const;

    // Same major version; the exact minor, else the highest above it; the exact locale, its
    // primary language, then 0. Else TYPE_E_LIBNOTREGISTERED.
    HRESULT QueryPathOfRegTypeLib(REFGUID guid, WORD wMaj, WORD wMin, LCID lcid, BSTR* pbstrPath) const;
    HRESULT LoadRegTypeLib(REFGUID guid, WORD wMaj, WORD wMin, LCID lcid, ITypeLib** pptlib);
    // A file, or a resource of a PE file named after its path ("file/2", "file\2"); the
    // references into imported libraries resolve through this store, which must outlive it.
    // Every library the store gives, registered ones included, comes through here, so that
    // a store of tests may hand out another in its place.
    virtual HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib);

    // The lines of registration files that could not be read, one text each.
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    void AddFolder(const std::string& folder);
    // Registers the file's library; one that an earlier folder registered at the same major
    // version and the same or a newer minor keeps that registration.
    void AddLibrary(const std::string& path, const std::map<std::string, std::vector<std::pair<WORD, WORD>>>& earlier);
    void AddRegFile(const std::string& path);
    RyRegNode& Root(HKEY hKey) const;
    std::unique_ptr<RyRegNode> m_pRoot;
    std::unique_ptr<RyRegNode> m_pMachine;
    std::vector<std::string> m_problems;
};

// The program's store, made from RyTypeLibStore::ProgramSources() at first use.
RyTypeLibStore& RyProgramTypeLibStore();

HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib, RyTypeLibStore& store = RyProgramTypeLibStore());
HRESULT LoadRegTypeLib(REFGUID guid, WORD wMaj, WORD wMin, LCID lcid, ITypeLib** pptlib,
                       RyTypeLibStore& store = RyProgramTypeLibStore());
HRESULT QueryPathOfRegTypeLib(REFGUID guid, WORD wMaj, WORD wMin, LCID lcid, BSTR* pbstrPath,
                              RyTypeLibStore& store = RyProgramTypeLibStore());
