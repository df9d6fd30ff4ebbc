// Referenced type libraries and the C++ import headers of packages.
#include "repository/cmpmgr/rycomtlh.h"

HRESULT GetReferencedTypeLibs(ITypeLib* pLib, unsigned* pCount, TLIBATTR** ppAttrs)
{
    if (!pLib || !pCount || !ppAttrs) return E_POINTER;
    *pCount = 0;
    *ppAttrs = nullptr;
    return S_OK;
}

int IsDualDispatch(ITypeInfo*) { return 0; }
HRESULT AddDualBaseLib(ITypeInfo*, RyTypeLibAttrMap&) { return S_OK; }
HRESULT AddFuncDescLibs(ITypeInfo*, FUNCDESC*, RyTypeLibAttrMap&) { return S_OK; }
HRESULT AddRefTypeLib(ITypeInfo*, HREFTYPE, RyTypeLibAttrMap&) { return S_OK; }
HRESULT AddContainingLib(ITypeInfo*, RyTypeLibAttrMap&) { return S_OK; }
HRESULT AddTypeDescLib(ITypeInfo*, TYPEDESC*, RyTypeLibAttrMap&) { return S_OK; }

int ImportTLHFileWithImports(RyPackage*, RyCOMImport*) { return 1; }
int ImportTLHFile(RyPackage*, RyCOMImport*) { return 1; }
RyString GetExternalTLHFileName(RyPackage*) { return RyString(); }

int CreateTLHImportBatchFile(RyString&, RyString&, RyString&) { return 0; }
int ExecuteTLHCompile(RyString&, DWORD*) { return 0; }
void WriteHeaderFile(RyString&, RyString&, RyPackage*, int) {}
int MergeAllTLHFiles(JnContainer<RyPackage>&) { return 1; }
int MergeTLHFile(const RyString&, RyPackage*) { return 0; }
int MergeTLIFile(const RyString&, RyString&) { return 0; }
int RemoveAllImpFiles() { return 1; }
int RemoveTLHRelatedFiles(const RyString&) { return 1; }

std::vector<RyString>& GetGeneratedTLHFiles()
{
    static std::vector<RyString> files;
    return files;
}
