// rydrawbars: draws the tool bar strips of the resource scripts from an icon theme's SVG files.
//
// usage: rydrawbars <icon table> <icon folder> <output folder> <scripts...>
//
// Each "toolbar <id> <width> <height>" block of the scripts lists its buttons; the bitmap of the
// same id names the strip file, which is written into the output folder: one image per button,
// side by side, on magenta where the icon leaves the button face showing. The icon table gives
// each command its icon (or the picture of another command). A command without an icon, an icon
// missing from the folder or one picture given to two commands (also under two names) fails the run.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
int g_iErrors = 0;

void Fail(const std::string& strWhere, const std::string& strWhat)
{
    std::cerr << strWhere << ": error: " << strWhat << "\n";
    ++g_iErrors;
}

struct Bar {
    int iWidth = 16;
    int iHeight = 15;
    std::vector<int> buttons;
    std::string strFile;
};

// The commands' icons: a command given "= <other>" takes the other's icon.
std::map<int, std::string> ReadTable(const std::string& strFile)
{
    std::map<int, std::string> icons;
    std::map<int, int> same;
    std::map<std::string, int> owners;
    std::ifstream in(strFile);
    if (!in) Fail(strFile, "cannot open");
    std::string strLine;
    for (int iLine = 1; std::getline(in, strLine); ++iLine) {
        std::istringstream words(strLine);
        std::string strId, strIcon, strOther;
        if (!(words >> strId) || strId[0] == '#') continue;
        std::string strWhere = strFile + ":" + std::to_string(iLine);
        int iId = std::atoi(strId.c_str());
        if (!(words >> strIcon) || iId <= 0) {
            Fail(strWhere, "expected <command id> <icon name> or <command id> = <command id>");
            continue;
        }
        if (icons.count(iId) || same.count(iId)) Fail(strWhere, "command " + strId + " is listed twice");
        if (strIcon == "=") {
            if (!(words >> strOther)) Fail(strWhere, "expected <command id> after '='");
            same[iId] = std::atoi(strOther.c_str());
            continue;
        }
        auto [it, fNew] = owners.emplace(strIcon, iId);
        if (!fNew)
            Fail(strWhere, "icon " + strIcon + " is already the picture of command " + std::to_string(it->second) +
                               " (write '" + strId + " = " + std::to_string(it->second) + "' for the same command)");
        icons[iId] = strIcon;
    }
    for (const auto& [iId, iOther] : same) {
        auto it = icons.find(iOther);
        if (it == icons.end())
            Fail(strFile, "command " + std::to_string(iId) + " takes the picture of " + std::to_string(iOther) +
                              ", which has none");
        else
            icons[iId] = it->second;
    }
    return icons;
}

void ReadScript(const std::string& strFile, std::map<int, Bar>& bars)
{
    std::ifstream in(strFile);
    if (!in) Fail(strFile, "cannot open");
    std::string strLine;
    Bar* pBar = nullptr;
    std::map<int, std::string> bitmaps;
    while (std::getline(in, strLine)) {
        std::istringstream words(strLine);
        std::string strWord;
        if (!(words >> strWord)) continue;
        if (strWord == "toolbar") {
            int iId = 0;
            words >> iId;
            pBar = &bars[iId];
            // The id's name, if any, stands before the button size.
            std::vector<int> size;
            for (std::string strNext; words >> strNext;)
                if (std::isdigit(static_cast<unsigned char>(strNext[0]))) size.push_back(std::atoi(strNext.c_str()));
            if (size.size() == 2) pBar->iWidth = size[0], pBar->iHeight = size[1];
        } else if (pBar && strWord == "button") {
            int iCommand = 0;
            words >> iCommand;
            pBar->buttons.push_back(iCommand);
        } else if (pBar && strWord == "end") {
            pBar = nullptr;
        } else if (strWord == "bitmap") {
            int iId = 0;
            std::string strRest;
            words >> iId;
            std::getline(words, strRest);
            size_t iOpen = strRest.find('"'), iClose = strRest.rfind('"');
            if (iOpen != std::string::npos && iClose > iOpen)
                bitmaps[iId] = std::filesystem::path(strRest.substr(iOpen + 1, iClose - iOpen - 1)).filename();
        }
    }
    for (const auto& [iId, strName] : bitmaps)
        if (auto it = bars.find(iId); it != bars.end()) it->second.strFile = strName;
}

// An icon drawn into a button: pixels that are mostly clear show the button face (magenta),
// the rest are laid on a light face so that their soft edges stay soft.
QImage Draw(QSvgRenderer& svg, int iWidth, int iHeight)
{
    int iSide = std::min(iWidth, iHeight);
    QImage icon(iSide, iSide, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        svg.render(&painter, QRectF(0, 0, iSide, iSide));
    }
    QImage button(iWidth, iHeight, QImage::Format_RGB32);
    button.fill(QColor(255, 0, 255));
    const QColor face(239, 239, 239);
    int iLeft = (iWidth - iSide) / 2, iTop = (iHeight - iSide) / 2;
    for (int y = 0; y < iSide; ++y)
        for (int x = 0; x < iSide; ++x) {
            QColor c = QColor::fromRgba(icon.pixel(x, y));
            if (c.alpha() < 96) continue;
            double a = c.alphaF();
            QColor out(static_cast<int>(c.red() * a + face.red() * (1 - a)),
                       static_cast<int>(c.green() * a + face.green() * (1 - a)),
                       static_cast<int>(c.blue() * a + face.blue() * (1 - a)));
            if (out == QColor(255, 0, 255)) out = QColor(254, 0, 254);
            button.setPixelColor(iLeft + x, iTop + y, out);
        }
    return button;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: rydrawbars <icon table> <icon folder> <output folder> <scripts...>\n";
        return 2;
    }
    QGuiApplication app(argc, argv);
    std::map<int, std::string> icons = ReadTable(argv[1]);
    std::filesystem::path folder = argv[2], output = argv[3];
    // A theme names one picture by several names (links): two commands may not meet in one file.
    std::map<std::filesystem::path, int> files;
    for (const auto& [iId, strIcon] : icons) {
        std::error_code ec;
        std::filesystem::path file = std::filesystem::canonical(folder / (strIcon + ".svg"), ec);
        if (ec) continue;
        auto [it, fNew] = files.emplace(file, iId);
        if (!fNew && icons[it->second] != strIcon)
            Fail(argv[1], "icons " + icons[it->second] + " of command " + std::to_string(it->second) + " and " +
                              strIcon + " of command " + std::to_string(iId) + " are one picture, " +
                              file.filename().string());
    }
    std::map<int, Bar> bars;
    for (int i = 4; i < argc; ++i) ReadScript(argv[i], bars);
    std::filesystem::create_directories(output);
    for (const auto& [iId, bar] : bars) {
        if (bar.strFile.empty() || bar.buttons.empty()) continue;
        QImage strip(bar.iWidth * static_cast<int>(bar.buttons.size()), bar.iHeight, QImage::Format_RGB32);
        strip.fill(QColor(255, 0, 255));
        QPainter painter(&strip);
        for (size_t i = 0; i < bar.buttons.size(); ++i) {
            std::string strBar = "tool bar " + std::to_string(iId);
            auto it = icons.find(bar.buttons[i]);
            if (it == icons.end()) {
                Fail(argv[1], "command " + std::to_string(bar.buttons[i]) + " of " + strBar + " has no icon");
                continue;
            }
            std::filesystem::path file = folder / (it->second + ".svg");
            QSvgRenderer svg(QString::fromStdString(file.string()));
            if (!svg.isValid()) {
                Fail(file.string(), "icon " + it->second + " of command " + std::to_string(bar.buttons[i]) +
                                        " is missing or no SVG file");
                continue;
            }
            painter.drawImage(bar.iWidth * static_cast<int>(i), 0, Draw(svg, bar.iWidth, bar.iHeight));
        }
        painter.end();
        std::filesystem::path out = output / bar.strFile;
        if (!strip.save(QString::fromStdString(out.string()), "PNG")) Fail(out.string(), "cannot write");
    }
    return g_iErrors ? 1 : 0;
}
