// The benchmark of diagram shapes: the ends of a node's links spread over its sides (a node
// with a number of links to nodes around it, spaced again and again) and node texts wrapped
// into their box (texts of a number of characters, words of varying length). It prints the
// microseconds per link and per character and, for each size after the first, how that cost
// compares with the first's; it fails when one is above 1.5.
//
//   tarndiagram_bench [--links N ...] [--text N ...]   by default 100 2000 and 1000 10000
#include "program/diagram/jndiagramnode.h"
#include "program/diagram/jntextbox.h"
#include "program/diagram/link/jndiagramlink.h"

#include "repository/bench/benchapp.h"
#include "repository/metadata/jnbasicobj.h"

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

// Microseconds per link end of one spacing of a node with n out-links to nodes around it.
double SpaceLinks(int n)
{
    JnDiagramElem nodeElem("Entity", "", 1, 1);
    nodeElem.SetNode(nullptr, nullptr, 0, 0, 0, 0);
    JnDiagramElem linkElem("owned by", "", 2, 0);
    linkElem.SetLink(nullptr, ARROW_NONE, 0, 0, 0, 1, 0);
    std::vector<std::unique_ptr<JnDiagramNode>> nodes;
    std::vector<std::unique_ptr<JnDiagramLink>> links;
    auto hub = std::make_unique<JnDiagramNode>(&nodeElem, 4000, 4000, nullptr, nullptr, nullptr, nullptr);
    hub->SetGeometry(4000, 4000, 400, 400);
    hub->Show(0);
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307 * i / n;
        const int x = 4200 + static_cast<int>(3000 * std::cos(a)), y = 4200 + static_cast<int>(3000 * std::sin(a));
        nodes.push_back(std::make_unique<JnDiagramNode>(&nodeElem, x, y, nullptr, nullptr, nullptr, nullptr));
        nodes.back()->Show(0);
        links.push_back(
            std::make_unique<JnDiagramLink>(&linkElem, x, y, hub.get(), nodes.back().get(), nullptr, nullptr, nullptr));
        links.back()->Show(0);
    }
    const int nRounds = std::max(1, 200000 / n);
    const auto t0 = Clock::now();
    int nEnds = 0;
    for (int r = 0; r < nRounds; ++r) nEnds += hub->SpaceLinks(1);
    const double us = Micros(t0);
    if (nEnds != n * nRounds) return std::fprintf(stderr, "%d ends spaced of %d\n", nEnds, n * nRounds), -1;
    if (const char* psz = std::getenv("TARN_BENCH_VERBOSE"))
        std::printf("%s: %zu values of the path\n", psz,
                    links.front()->Props().pkGetProperty(JnDiagramLink::kPropPath)->rkGetCtValueElem().size());
    for (auto& p : links) p->Hide(0);
    return us / nEnds;
}

// Microseconds per character of laying out a text of n characters in a box that holds it.
double WrapText(int n)
{
    std::string strText;
    for (int i = 0; strText.size() < static_cast<size_t>(n); ++i) {
        strText += std::string(static_cast<size_t>(1 + i % 9), static_cast<char>('a' + i % 26));
        strText += i % 17 ? ' ' : '\n';
    }
    strText.resize(static_cast<size_t>(n));
    QImage image(400, 400, QImage::Format_RGB32);
    RyDC dc(&image);
    LOGFONT lf{};
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    lf.lfHeight = -11;
    const int nRounds = std::max(1, 2000000 / n);
    const auto t0 = Clock::now();
    size_t nLength = 0;
    for (int r = 0; r < nRounds; ++r) {
        JnTextBox box(strText.c_str(), Rectangle(0, 0, 240, 1 << 24), &dc, 0, 1, nullptr, &lf, 0);
        nLength += box.rkGetResult().size();
    }
    const double us = Micros(t0);
    if (nLength < static_cast<size_t>(n) * nRounds) return std::fprintf(stderr, "the text was cut\n"), -1;
    return us / (static_cast<double>(n) * nRounds);
}

int Report(const char* pszWhat, const char* pszUnit, const std::vector<int>& sizes, double (*fn)(int))
{
    int fOk = 1;
    double first = 0;
    for (int n : sizes) {
        const double cost = fn(n);
        if (cost < 0) return 0;
        if (first <= 0) first = cost;
        const double ratio = cost / first;
        std::printf("%s %6d: %8.3f us per %s, %.2f times the first\n", pszWhat, n, cost, pszUnit, ratio);
        if (ratio > 1.5) fOk = 0;
    }
    return fOk;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    int iArgc = 1;
    QGuiApplication qapp(iArgc, argv);
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    std::vector<int> links, texts;
    std::vector<int>* pSizes = &links;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--links") == 0)
            pSizes = &links;
        else if (std::strcmp(argv[i], "--text") == 0)
            pSizes = &texts;
        else
            pSizes->push_back(std::atoi(argv[i]));
    }
    if (links.empty()) links = {100, 2000};
    if (texts.empty()) texts = {1000, 10000};
    const int fLinks = Report("links", "link", links, SpaceLinks);
    const int fTexts = Report("text ", "character", texts, WrapText);
    return fLinks && fTexts ? 0 : 1;
}
