// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Reading and writing a database-sized property list: 1,000 applications with
// 100 windows each, about 26 MB of XML.

#include "plist/PropertyList.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <plist/plist.h>

using namespace corvale;

namespace {

constexpr int kApps = 1000;
constexpr int kWindowsPerApp = 100;

QByteArray uuidBytes(std::uint32_t seed)
{
    QByteArray bytes(16, '\0');
    for (int i = 0; i < 16; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(seed >> 24);
    }
    return bytes;
}

PlistValue nodeRecord(const QString& name, double seconds, std::uint32_t seed, bool branched)
{
    PlistDictionary node;
    node.insert(QStringLiteral("Name"), name);
    node.insert(QStringLiteral("ActiveTime"), seconds);
    node.insert(QStringLiteral("UUID"), uuidBytes(seed));
    node.insert(QStringLiteral("Branched"), branched);
    return node;
}

PlistValue makeDatabase()
{
    PlistArray apps;
    apps.reserve(kApps);
    for (int a = 0; a < kApps; ++a) {
        PlistArray windows;
        windows.reserve(kWindowsPerApp);
        for (int w = 0; w < kWindowsPerApp; ++w) {
            const QString title = QStringLiteral("Report %1 \u2014 draft %2.txt").arg(a).arg(w);
            windows.push_back(
                nodeRecord(title, (a * 131 + w * 17) * 0.73, std::uint32_t(a * 1000 + w), w % 10 == 0));
        }
        PlistDictionary entry;
        entry.insert(QStringLiteral("App"), nodeRecord(QStringLiteral("Application %1").arg(a), a * 913.25,
                                                       std::uint32_t(a), false));
        entry.insert(QStringLiteral("Windows"), std::move(windows));
        apps.emplace_back(std::move(entry));
    }
    PlistDictionary root;
    root.insert(QStringLiteral("Version"), QStringLiteral("1.5"));
    root.insert(QStringLiteral("Apps"), std::move(apps));
    root.insert(QStringLiteral("LastResetDate"), QDateTime(QDate(2026, 12, 18), QTime(15, 9, 20), Qt::UTC));
    return root;
}

const PlistValue& database()
{
    static const PlistValue value = makeDatabase();
    return value;
}

const QByteArray& databaseXml()
{
    static const QByteArray xml = [] {
        QByteArray bytes = Plist::toXml(database());
        if (const char* path = std::getenv("CORVALE_BENCH_WRITE_XML"))
            Plist::writeFile(QString::fromLocal8Bit(path), database());
        return bytes;
    }();
    return xml;
}

const QByteArray& databaseBinary()
{
    static const QByteArray binary = Plist::toBinary(database());
    return binary;
}

double libplistParseSeconds()
{
    const QByteArray& xml = databaseXml();
    plist_t root = nullptr;
    const auto start = std::chrono::steady_clock::now();
    plist_from_xml(xml.constData(), static_cast<uint32_t>(xml.size()), &root);
    const auto stop = std::chrono::steady_clock::now();
    plist_free(root);
    return std::chrono::duration<double>(stop - start).count();
}

void BM_LibplistBareXmlParse(benchmark::State& state)
{
    const QByteArray& xml = databaseXml();
    for (auto _ : state) {
        plist_t root = nullptr;
        plist_from_xml(xml.constData(), static_cast<uint32_t>(xml.size()), &root);
        benchmark::DoNotOptimize(root);
        plist_free(root);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_LibplistBareXmlParse)->Unit(benchmark::kMillisecond);

void BM_XmlParse(benchmark::State& state)
{
    const QByteArray& xml = databaseXml();
    double ours = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Result<PlistValue> value = Plist::parse(xml);
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!value)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
    // Our parse relative to libplist's bare parse of the same bytes, measured
    // in the same run so that machine load affects both alike.
    state.counters["vsLibplist"] = ours / state.iterations() / libplistParseSeconds();
}
BENCHMARK(BM_XmlParse)->Unit(benchmark::kMillisecond);

void BM_XmlWrite(benchmark::State& state)
{
    const PlistValue& value = database();
    for (auto _ : state)
        benchmark::DoNotOptimize(Plist::toXml(value));
    state.SetBytesProcessed(state.iterations() * databaseXml().size());
}
BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond);

void BM_BinaryWrite(benchmark::State& state)
{
    const PlistValue& value = database();
    for (auto _ : state)
        benchmark::DoNotOptimize(Plist::toBinary(value));
}
BENCHMARK(BM_BinaryWrite)->Unit(benchmark::kMillisecond);

void BM_BinaryParse(benchmark::State& state)
{
    const QByteArray& binary = databaseBinary();
    for (auto _ : state) {
        Result<PlistValue> value = Plist::parse(binary);
        if (!value)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * binary.size());
}
BENCHMARK(BM_BinaryParse)->Unit(benchmark::kMillisecond);

void BM_LibplistBareBinaryParse(benchmark::State& state)
{
    const QByteArray& binary = databaseBinary();
    for (auto _ : state) {
        plist_t root = nullptr;
        plist_from_bin(binary.constData(), static_cast<uint32_t>(binary.size()), &root);
        benchmark::DoNotOptimize(root);
        plist_free(root);
    }
    state.SetBytesProcessed(state.iterations() * binary.size());
}
BENCHMARK(BM_LibplistBareBinaryParse)->Unit(benchmark::kMillisecond);

} // namespace
