// The automation interfaces' tables: the flat model API's functions in the order the API
// object binds them, and the methods of ITarnAPI and ITarnAPI4, each with its number, the
// flat function it forwards to and the names of that function's parameters.
#pragma once

#define TARN_FLAT_API(X)                                                                                               \
    X(AddObj)                                                                                                          \
    X(AddTriple)                                                                                                       \
    X(ChangeObj)                                                                                                       \
    X(ChangeTriple)                                                                                                    \
    X(DeleteObj)                                                                                                       \
    X(DeleteTriple)                                                                                                    \
    X(EndEnum)                                                                                                         \
    X(EnumDependants)                                                                                                  \
    X(EnumNamedObjects)                                                                                                \
    X(EnumScopedObjects)                                                                                               \
    X(EnumTriplesBySource)                                                                                             \
    X(EnumTriplesByTarget)                                                                                             \
    X(EnumUnscopedObjects)                                                                                             \
    X(EnumVerbs)                                                                                                       \
    X(FindObj)                                                                                                         \
    X(FindQualifierVerb)                                                                                               \
    X(FindUser)                                                                                                        \
    X(FindVerbByName)                                                                                                  \
    X(FindVerbByNameAndTarget)                                                                                         \
    X(FindVerbByTriple)                                                                                                \
    X(GetCountOfItemsInEnumerator)                                                                                     \
    X(GetCurrentUser)                                                                                                  \
    X(GetErrorMessage)                                                                                                 \
    X(GetFirstObj)                                                                                                     \
    X(GetFirstTriple)                                                                                                  \
    X(GetFirstVerb)                                                                                                    \
    X(GetGroupModelPath)                                                                                               \
    X(GetLastErrorCode)                                                                                                \
    X(GetLocalModelPath)                                                                                               \
    X(GetLPText)                                                                                                       \
    X(GetNarrative)                                                                                                    \
    X(GetNextObj)                                                                                                      \
    X(GetNextTriple)                                                                                                   \
    X(GetNextVerb)                                                                                                     \
    X(GetObjFullName)                                                                                                  \
    X(GetObjLastChangeDate)                                                                                            \
    X(GetObjName)                                                                                                      \
    X(GetObjOwner)                                                                                                     \
    X(GetObjPermissions)                                                                                               \
    X(GetObjScope)                                                                                                     \
    X(GetObjType)                                                                                                      \
    X(GetObjTypeAsText)                                                                                                \
    X(GetOriginalName)                                                                                                 \
    X(GetTarnString)                                                                                                   \
    X(GetTripleName)                                                                                                   \
    X(GetTripleSource)                                                                                                 \
    X(GetTripleTarget)                                                                                                 \
    X(GetTripleVerb)                                                                                                   \
    X(GetUserGroup)                                                                                                    \
    X(GetUserText)                                                                                                     \
    X(GetVerbName)                                                                                                     \
    X(IsObjATriple)                                                                                                    \
    X(IsObjModifiable)                                                                                                 \
    X(IsObjModified)                                                                                                   \
    X(LogTarnMessage)                                                                                                  \
    X(SetNarrative)                                                                                                    \
    X(SetObjOwner)                                                                                                     \
    X(SetObjPermissions)                                                                                               \
    X(SetOriginalName)                                                                                                 \
    X(SetPropertyText)                                                                                                 \
    X(IsObjVirtual)                                                                                                    \
    X(IsTripleVirtual)                                                                                                 \
    X(OpenModel)                                                                                                       \
    X(CloseModel)                                                                                                      \
    X(SaveModel)                                                                                                       \
    X(GetCurrentConfig)                                                                                                \
    X(GetLevelName)                                                                                                    \
    X(GetVersionName)                                                                                                  \
    X(GetLanguageName)                                                                                                 \
    X(GetVariantName)                                                                                                  \
    X(Execute)                                                                                                         \
    X(Build)                                                                                                           \
    X(BuildEnumObjects)                                                                                                \
    X(BuildSafearrayObjects)                                                                                           \
    X(GetFullLPText)                                                                                                   \
    X(MakeReal)                                                                                                        \
    X(GetObjFlag)                                                                                                      \
    X(SetObjFlag)                                                                                                      \
    X(EnumSafearrayObjects)                                                                                            \
    X(EnumSafearrayDependants)                                                                                         \
    X(EnumSafearrayNamedObjects)                                                                                       \
    X(EnumSafearrayScopedObjects)                                                                                      \
    X(EnumSafearrayTriplesBySource)                                                                                    \
    X(EnumSafearrayTriplesByTarget)                                                                                    \
    X(EnumSafearrayUnscopedObjects)                                                                                    \
    X(EnumEnumObjects)                                                                                                 \
    X(FindRealObj)                                                                                                     \
    X(FindOrAddRealObj)                                                                                                \
    X(ShowObjHelp)                                                                                                     \
    X(GetObjSurrogate)                                                                                                 \
    X(GetObjPackageName)                                                                                               \
    X(EnumObjectAttributes)                                                                                            \
    X(EnumSafearrayObjectAttributes)                                                                                   \
    X(EnumSafearrayObjects2)                                                                                           \
    X(EnumEnumObjects2)                                                                                                \
    X(ExportFullActionDiagram)                                                                                         \
    X(FindOrAddTriple)

#define TARN_ITARNAPI_METHODS(M)                                                                                       \
    M(1, GetCurrentUser, "phUser")                                                                                     \
    M(2, GetUserGroup, "hUser,phGroup")                                                                                \
    M(3, GetUserText, "hUser,pbstrName")                                                                               \
    M(4, GetObjTypeAsText, "hObj,pbstrType")                                                                           \
    M(5, GetObjType, "hObj,piTypeIndex")                                                                               \
    M(6, DeleteObj, "phObj")                                                                                           \
    M(7, EnumUnscopedObjects, "iTypeIndex,phEnum")                                                                     \
    M(8, EnumScopedObjects, "iTypeIndex,hScope,phEnum")                                                                \
    M(9, GetFirstObj, "hEnum,phObj,pbstrName,pbstrType")                                                               \
    M(10, GetNextObj, "hEnum,phObj,pbstrName,pbstrType")                                                               \
    M(11, GetObjFullName, "hObj,pbstrName")                                                                            \
    M(12, GetObjName, "hObj,pbstrName")                                                                                \
    M(13, AddTriple, "hSource,hVerb,hTarget,phTriple")                                                                 \
    M(14, DeleteTriple, "phTriple")                                                                                    \
    M(15, GetTripleSource, "hTriple,phSource,pfSourceIsTriple")                                                        \
    M(16, GetTripleTarget, "hTriple,phTarget,pfTargetIsTriple")                                                        \
    M(17, GetTripleVerb, "hTriple,phVerb")                                                                             \
    M(18, EnumTriplesBySource, "hSource,lVerbId,phEnum")                                                               \
    M(19, EnumTriplesByTarget, "hTarget,lVerbId,phEnum")                                                               \
    M(20, GetFirstTriple, "hEnum,phTriple")                                                                            \
    M(21, GetNextTriple, "hEnum,phTriple")                                                                             \
    M(22, GetVerbName, "hVerb,iForm,pbstrName")                                                                        \
    M(23, EndEnum, "phEnum")                                                                                           \
    M(24, GetLPText, "hObj,pbstrText")                                                                                 \
    M(25, GetNarrative, "hObj,pbstrText")                                                                              \
    M(26, AddObj, "hScope,pszName,iTypeIndex,phObj")                                                                   \
    M(27, ChangeObj, "hObj,pszNewName")                                                                                \
    M(28, SetNarrative, "hObj,pszText")                                                                                \
    M(29, SetPropertyText, "hObj,pszText")                                                                             \
    M(30, FindUser, "pszName,phUser")                                                                                  \
    M(31, FindObj, "pszName,iTypeIndex,phObj")                                                                         \
    M(32, GetProcessId, "plProcessId")                                                                                 \
    M(33, GetErrorMessage, "hrCode,pbstrText")                                                                         \
    M(34, EnumDependants, "hObj,phEnum")                                                                               \
    M(35, GetObjLastChangeDate, "hObj,pDate")                                                                          \
    M(36, GetObjOwner, "hObj,phUser")                                                                                  \
    M(37, GetObjPermissions, "hObj,pfOwner,pfGroup,pfEverybody")                                                       \
    M(38, IsObjATriple, "hObj,pfTriple")                                                                               \
    M(39, IsObjModified, "hObj,pfModified")                                                                            \
    M(40, IsObjModifiable, "hObj,pfModifiable")                                                                        \
    M(41, SetObjOwner, "hObj,hUser")                                                                                   \
    M(42, SetObjPermissions, "hObj,fOwner,fGroup,fEverybody")                                                          \
    M(43, FindVerbByTriple, "iSourceIndex,pszName,iForm,iTargetIndex,phVerb,plVerbId")                                 \
    M(44, FindVerbByName, "pszName,iForm,phVerb,plVerbId")                                                             \
    M(45, FindVerbByNameAndTarget, "pszName,iForm,iTargetIndex,phVerb,plVerbId")                                       \
    M(46, GetOriginalName, "hObj,pbstrText")                                                                           \
    M(47, GetTarnString, "iId,pbstrText")                                                                              \
    M(48, FindQualifierVerb, "hVerb,phQualifier,plVerbId")                                                             \
    M(49, SetOriginalName, "hObj,pszText")                                                                             \
    M(50, LogTarnMessage, "pszText")                                                                                   \
    M(51, GetTripleName, "hTriple,pbstrName")                                                                          \
    M(52, GetObjScope, "hObj,phScope")                                                                                 \
    M(53, EnumNamedObjects, "pszName,iTypeIndex,phEnum")                                                               \
    M(54, GetLocalModelPath, "pbstrPath")                                                                              \
    M(55, GetGroupModelPath, "pbstrPath")                                                                              \
    M(56, GetCountOfItemsInEnumerator, "hEnum,plCount")                                                                \
    M(57, EnumVerbs, "iSourceIndex,iTargetIndex,phEnum")                                                               \
    M(58, GetFirstVerb, "hEnum,phVerb,plVerbId")                                                                       \
    M(59, GetNextVerb, "hEnum,phVerb,plVerbId")                                                                        \
    M(60, GetLastErrorCode, "phrCode")                                                                                 \
    M(61, ChangeTriple, "hTriple,hSource,hVerb,hTarget")                                                               \
    M(62, IsObjVirtual, "hObj,pfVirtual")                                                                              \
    M(63, IsTripleVirtual, "hObj,pfVirtual")                                                                           \
    M(64, OpenModel, "pszPath")                                                                                        \
    M(65, CloseModel, "")                                                                                              \
    M(66, SaveModel, "")                                                                                               \
    M(67, GetCurrentConfig, "phVariant,phLanguage,phVersion,phLevel")                                                  \
    M(68, GetLevelName, "hLevel,pbstrName")                                                                            \
    M(69, GetVersionName, "hVersion,pbstrName")                                                                        \
    M(70, GetLanguageName, "hLanguage,pbstrName")                                                                      \
    M(71, GetVariantName, "hVariant,pbstrName")                                                                        \
    M(72, Execute, "pszProgram,pszArguments,pszFolder,pszLabel,fWait")                                                 \
    M(73, Build, "hObj,iOperation,fFlag")                                                                              \
    M(74, BuildEnumObjects, "hEnum,iOperation,fFlag")                                                                  \
    M(75, BuildSafearrayObjects, "vHandles,iOperation,fFlag")                                                          \
    M(76, GetFullLPText, "hObj,pbstrText")                                                                             \
    M(77, MakeReal, "hObj")                                                                                            \
    M(78, GetObjFlag, "hObj,phUser,pfFlagged,pDate")                                                                   \
    M(79, SetObjFlag, "hObj")                                                                                          \
    M(80, EnumSafearrayObjects, "pszName,iTypeIndex,fScoped,fPattern,pvHandles")                                       \
    M(81, EnumSafearrayDependants, "hObj,pvHandles")                                                                   \
    M(82, EnumSafearrayNamedObjects, "pszName,iTypeIndex,pvHandles")                                                   \
    M(83, EnumSafearrayScopedObjects, "iTypeIndex,hScope,pvHandles")                                                   \
    M(84, EnumSafearrayTriplesBySource, "hSource,lVerbId,pvHandles")                                                   \
    M(85, EnumSafearrayTriplesByTarget, "hTarget,lVerbId,pvHandles")                                                   \
    M(86, EnumSafearrayUnscopedObjects, "iTypeIndex,pvHandles")                                                        \
    M(87, EnumEnumObjects, "pszName,iTypeIndex,fScoped,fPattern,phEnum")

#define TARN_ITARNAPI4_METHODS(M)                                                                                      \
    M(1, FindRealObj, "pszName,iTypeIndex,phObj")                                                                      \
    M(2, FindOrAddRealObj, "hScope,pszName,iTypeIndex,phObj")                                                          \
    M(3, ShowObjHelp, "hObj,pfShown")                                                                                  \
    M(4, GetObjSurrogate, "hObj,plSurrogate")                                                                          \
    M(5, GetObjPackageName, "hObj,pbstrText")                                                                          \
    M(6, EnumObjectAttributes, "hObj,phEnum")                                                                          \
    M(7, EnumSafearrayObjectAttributes, "hObj,pvHandles")                                                              \
    M(8, EnumEnumObjects2, "pszName,iTypeIndex,fScoped,fPattern,fLibrary,phEnum")                                      \
    M(9, EnumSafearrayObjects2, "pszName,iTypeIndex,fScoped,fPattern,fLibrary,pvHandles")                              \
    M(10, ExportFullActionDiagram, "pszFolder")                                                                        \
    M(11, FindOrAddTriple, "hSource,hVerb,hTarget,phTriple")                                                           \
    M(12, QueryDiagramNode, "pszName,lCode,plAnswer")
