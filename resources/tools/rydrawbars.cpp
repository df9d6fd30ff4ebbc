// rydrawbars: draws the tool bar strips of the resource scripts from an icon theme's SVG files.
//
// usage: rydrawbars <icon table> <icon folder> <output folder> [--strips <strip table> <theme>] <scripts...>
//
// Each "toolbar <id> <width> <height>" block of the scripts lists its buttons; the bitmap of the
// same id names the strip file, which is written into the output folder: one image per button,
// side by side, on magenta where the icon leaves the button face showing. The icon table gives
// each command its icon (or the picture of another command). A command without an icon, an icon
// missing from the folder or one picture given to two commands (also under two names) fails the run.
//
// With --strips, the strip table draws the object-type strips: "strip <bitmap id> <columns> <rows>"
// starts a strip of 16-pixel cells, "<row> <icon>" draws a row (the icon in 14 by 14 pixels one
// pixel in from the cell's top left) in its three forms, "<row> mask <row>" draws the mask of a
// row's mark. An icon is "<context>/<name>" of the theme or a name of its actions.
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

// The file names of the scripts' bitmaps by id.
std::map<int, std::string> g_bitmaps;

void ReadScript(const std::string& strFile, std::map<int, Bar>& bars)
{
    std::ifstream in(strFile);
    if (!in) Fail(strFile, "cannot open");
    std::string strLine;
    Bar* pBar = nullptr;
    std::map<int, std::string>& bitmaps = g_bitmaps;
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

// The three forms of a type's picture: not extracted from the group model (grey, every other
// pixel faded), extracted (as drawn) and inherited (faded toward the face); magenta stays.
QImage Form(const QImage& image, int iColumn)
{
    QImage out = image;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            QColor c = out.pixelColor(x, y);
            if (c == QColor(255, 0, 255) || iColumn == 4) continue;
            if (iColumn == 1) {
                int iGrey = qGray(c.rgb());
                if ((x + y) % 2) iGrey = (iGrey + 2 * 239) / 3;
                c = QColor(iGrey, iGrey, iGrey);
            } else {
                c = QColor((c.red() + 2 * 239) / 3, (c.green() + 2 * 239) / 3, (c.blue() + 2 * 239) / 3);
            }
            out.setPixelColor(x, y, c);
        }
    return out;
}

struct StripRow {
    int iRow = 0;
    std::string strIcon; // or empty for a mask
    int iMarkRow = 0;    // the row whose mark a mask row masks
    std::string strWhere;
};

struct Strip {
    int iColumns = 0, iRows = 0;
    std::vector<StripRow> rows;
};

std::map<int, Strip> ReadStrips(const std::string& strFile)
{
    std::map<int, Strip> strips;
    std::ifstream in(strFile);
    if (!in) Fail(strFile, "cannot open");
    Strip* pStrip = nullptr;
    std::string strLine;
    for (int iLine = 1; std::getline(in, strLine); ++iLine) {
        std::istringstream words(strLine);
        std::string strFirst;
        if (!(words >> strFirst) || strFirst[0] == '#') continue;
        std::string strWhere = strFile + ":" + std::to_string(iLine);
        if (strFirst == "strip") {
            int iId = 0;
            pStrip = nullptr;
            if (!(words >> iId) || strips.count(iId)) {
                Fail(strWhere, "expected a new strip id");
                continue;
            }
            pStrip = &strips[iId];
            if (!(words >> pStrip->iColumns >> pStrip->iRows) || pStrip->iColumns < 7 || pStrip->iRows < 1)
                Fail(strWhere, "expected strip <bitmap id> <columns (7 or more)> <rows>");
            continue;
        }
        StripRow row;
        row.iRow = std::atoi(strFirst.c_str());
        row.strWhere = strWhere;
        std::string strIcon;
        if (!pStrip || row.iRow < 1 || row.iRow > pStrip->iRows || !(words >> strIcon)) {
            Fail(strWhere, "expected <row> <icon> or <row> mask <row> within a strip");
            continue;
        }
        if (strIcon == "mask") {
            words >> row.iMarkRow;
            if (row.iMarkRow < 1 || row.iMarkRow > pStrip->iRows) Fail(strWhere, "expected the row of a mark");
        } else {
            row.strIcon = strIcon;
        }
        for (const StripRow& other : pStrip->rows)
            if (other.iRow == row.iRow) Fail(strWhere, "row " + strFirst + " is drawn twice");
        pStrip->rows.push_back(row);
    }
    return strips;
}

// Draws each strip of the table at its bitmap's file name; a missing icon or two rows with one
// picture fail the run.
void DrawStrips(const std::string& strTable, const std::filesystem::path& theme, const std::filesystem::path& output)
{
    for (auto& [iId, strip] : ReadStrips(strTable)) {
        auto itFile = g_bitmaps.find(iId);
        if (itFile == g_bitmaps.end()) {
            Fail(strTable, "strip " + std::to_string(iId) + " is no bitmap of the scripts");
            continue;
        }
        QImage image(16 * strip.iColumns, 16 * strip.iRows, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        std::map<int, QImage> marks;
        std::map<std::filesystem::path, int> files;
        QPainter painter(&image);
        for (const StripRow& row : strip.rows) {
            if (row.strIcon.empty()) continue;
            // "<icon>@8": the theme's 8-pixel icon in the cell's lower right corner (a mark).
            std::string strName = row.strIcon, strSize = "16";
            if (size_t iAt = strName.find('@'); iAt != std::string::npos) {
                strSize = strName.substr(iAt + 1);
                strName.resize(iAt);
            }
            size_t iSlash = strName.find('/');
            std::filesystem::path file = iSlash == std::string::npos ? theme / "actions" / strSize / (strName + ".svg")
                                                                     : theme / strName.substr(0, iSlash) / strSize /
                                                                           (strName.substr(iSlash + 1) + ".svg");
            std::error_code ec;
            auto [it, fNew] = files.emplace(std::filesystem::canonical(file, ec), row.iRow);
            if (!ec && !fNew)
                Fail(row.strWhere,
                     "icon " + row.strIcon + " is already the picture of row " + std::to_string(it->second));
            QSvgRenderer svg(QString::fromStdString(file.string()));
            if (!svg.isValid()) {
                Fail(row.strWhere, "icon " + row.strIcon + " of row " + std::to_string(row.iRow) +
                                       " is missing or no SVG file (" + file.string() + ")");
                continue;
            }
            QImage cell = Draw(svg, 14, 14);
            if (const int iSide = std::atoi(strSize.c_str()); iSide > 0 && iSide < 14) {
                cell.fill(QColor(255, 0, 255));
                QPainter corner(&cell);
                corner.drawImage(14 - iSide, 14 - iSide, Draw(svg, iSide, iSide));
            }
            const int y = 16 * (row.iRow - 1) + 1;
            for (int iColumn : {1, 4, 7}) painter.drawImage(16 * (iColumn - 1) + 1, y, Form(cell, iColumn));
            marks[row.iRow] = cell;
        }
        // A mask is black where its mark shows.
        for (const StripRow& row : strip.rows) {
            if (!row.strIcon.empty()) continue;
            auto it = marks.find(row.iMarkRow);
            if (it == marks.end()) {
                Fail(row.strWhere, "row " + std::to_string(row.iMarkRow) + " draws no mark to mask");
                continue;
            }
            QImage mask = it->second;
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x)
                    if (mask.pixelColor(x, y) != QColor(255, 0, 255)) mask.setPixelColor(x, y, Qt::black);
            painter.drawImage(1, 16 * (row.iRow - 1) + 1, mask);
        }
        painter.end();
        std::filesystem::path out = output / itFile->second;
        if (!image.save(QString::fromStdString(out.string()), "PNG")) Fail(out.string(), "cannot write");
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: rydrawbars <icon table> <icon folder> <output folder> [--strips <strip table> <theme>] "
                     "<scripts...>\n";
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
    int iScripts = 4;
    std::string strStrips, strTheme;
    if (std::string(argv[4]) == "--strips" && argc > 6) {
        strStrips = argv[5];
        strTheme = argv[6];
        iScripts = 7;
    }
    std::map<int, Bar> bars;
    for (int i = iScripts; i < argc; ++i) ReadScript(argv[i], bars);
    for (const auto& [iId, strName] : g_bitmaps)
        if (auto it = bars.find(iId); it != bars.end()) it->second.strFile = strName;
    std::filesystem::create_directories(output);
    if (!strStrips.empty()) DrawStrips(strStrips, strTheme, output);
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
