// The C# family's service wrapper packages: the outside web-service import tool writes their C#
// sources from the service's description.
#pragma once

#include <string>
#include <vector>

class JnObj;

// The name of the outside tool that generates service wrapper packages.
constexpr char kWebServiceImportTool[] = "TarnWebServiceImportTool.exe";

// The package's import: its narrative is the service's URL, its implementation name the
// wrapper's name; nonzero on success.
int fGenerateServiceWrapper(JnObj* pPackage);
// The web-service import of a service wrapper package of the URL and name: the tool with
// its arguments each passed as one, waited for; 1 when it ended with 0.
int fRunWebServiceImport(const std::string& strUrl, const std::string& strName);
// The arguments the import tool gets, after its name.
std::vector<std::string> WebServiceImportArgs(const std::string& strUrl, const std::string& strName);
