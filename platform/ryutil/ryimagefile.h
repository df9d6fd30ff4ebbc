// Picture files for the libraries below the windows: whether a file holds a picture the
// system reads, its conversion into a BMP file, and a report's bitmap with its natural size.
// The window layer installs the service that does the work; without one no file is a
// picture.
#pragma once

#include <memory>
#include <string>

// A loaded picture: the window layer's bitmap behind it, and its size in pixels.
class RyReportBitmap {
public:
    virtual ~RyReportBitmap() = default;
    int iWidth = 0;
    int iHeight = 0;
};

class RyImageFileService {
public:
    virtual ~RyImageFileService() = default;
    // Whether the file's content is a picture the service reads (by content, not by name).
    virtual int fIsSupported(const char* pszPath) = 0;
    // Writes the picture as a BMP file into the folder; its path in strTarget.
    virtual int fConvert(const char* pszSource, const char* pszTargetDir, std::string& strTarget) = 0;
    // The picture, null when the file holds none.
    virtual std::unique_ptr<RyReportBitmap> pkLoad(const char* pszPath) = 0;
};

// The installed service, null when none; installing returns the previous one.
RyImageFileService* RyGetImageFileService();
RyImageFileService* RySetImageFileService(RyImageFileService* pService);

int CheckIfImageFormatIsSupported(const char* pszPath);
// Writes "<source's base name>.bmp" into the target folder; false on failure.
bool ConvertImageFile(const char* pszSource, const char* pszTargetDir);
// As ConvertImageFile, with the path of the file written.
bool ConvertImageFile(const char* pszSource, const char* pszTargetDir, std::string& strTarget);
std::unique_ptr<RyReportBitmap> LoadReportBitmap(const char* pszPath);
