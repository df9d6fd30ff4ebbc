// The type libraries a type library refers to (the walk is the import's), and the C++ import
// headers of packages: the objects that describe a package's header in the model, and the
// route that writes, compiles, merges and removes the header files.
#pragma once

#include "platform/oleaut/oaregstore.h"
#include "platform/oleaut/oatypeinfo.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <vector>

class RyCOMImport;
class RyPackage;

// The attributes of the libraries found by the reference walk, one per library GUID, in the
// order found.
using RyTypeLibAttrMap = std::vector<TLIBATTR>;

// The libraries that the library refers to, itself excluded: a new array (freed by the caller
// with delete[]) and its length. E_POINTER for a null library or out argument.
HRESULT GetReferencedTypeLibs(ITypeLib* pLib, unsigned* pCount, TLIBATTR** ppAttrs);

// The steps of the walk; each adds the libraries it finds to the map.
int IsDualDispatch(ITypeInfo* pInfo);
HRESULT AddDualBaseLib(ITypeInfo* pInfo, RyTypeLibAttrMap& map);
HRESULT AddFuncDescLibs(ITypeInfo* pInfo, FUNCDESC* pFuncDesc, RyTypeLibAttrMap& map);
HRESULT AddRefTypeLib(ITypeInfo* pInfo, HREFTYPE hRef, RyTypeLibAttrMap& map);
HRESULT AddContainingLib(ITypeInfo* pInfo, RyTypeLibAttrMap& map);
HRESULT AddTypeDescLib(ITypeInfo* pInfo, TYPEDESC* pDesc, RyTypeLibAttrMap& map);

// The header objects of the package and of every package it imports; always 1.
int ImportTLHFileWithImports(RyPackage* pPackage, RyCOMImport* pImport);
// The package's file name, its raw-interfaces source object and that object's file name; 1.
int ImportTLHFile(RyPackage* pPackage, RyCOMImport* pImport);
// The file name of the header the compiler makes of the package's registered type library.
RyString GetExternalTLHFileName(RyPackage* pPackage, RyTypeLibStore& store = RyProgramTypeLibStore());

// The batch file that compiles the base name's source, with the compiler's folder (empty: no
// compiler is installed here); 0, reported, when it cannot be created.
int CreateTLHImportBatchFile(RyString& strBatchFile, RyString& strCompilerDir, RyString& strBaseName);
// Runs the compile: 0, and nothing is started, on this platform.
int ExecuteTLHCompile(RyString& strCommand, DWORD* pdwExitCode);
// The source of the import lines of the packages the package imports, then of the package
// with the type library path; the renames come from the user's profile.
void WriteHeaderFile(RyString& strBaseName, RyString& strTypeLibPath, RyPackage* pPackage, int fRawInterfacesOnly,
                     RyTypeLibStore& store = RyProgramTypeLibStore());
// Merges the generated header of each package into it; 1.
int MergeAllTLHFiles(JnContainer<RyPackage>& packages, RyTypeLibStore& store = RyProgramTypeLibStore());
// Merges the header and its implementation file into the package's raw-interfaces source.
int MergeTLHFile(const RyString& strHeaderPath, RyPackage* pPackage);
// Appends the lines of the implementation file to the text; 0 when it cannot be opened.
int MergeTLIFile(const RyString& strPath, RyString& strText);
// Deletes the header and implementation files of every generated header; 1.
int RemoveAllImpFiles();
// Deletes the header and implementation files beside the path; 1.
int RemoveTLHRelatedFiles(const RyString& strPath);

// The list of generated header files of the route.
std::vector<RyString>& GetGeneratedTLHFiles();
