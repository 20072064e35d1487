#include "files/PropertyListXmlReader.h"

#include "files/PropertyListBinary.h"
#include "files/PropertyListLimits.h"
#include "files/PropertyListText.h"

#include <cstring>
#include <limits>
#include <plist/plist.h>

namespace corvale {

namespace {

// libplist's XML parser recurses once per level: measure the nesting first so
// hostile input cannot exhaust the stack. Comments, CDATA and processing
// instructions are skipped so that tags inside them are not counted.
bool nestingWithin(const QByteArray& bytes, int maxDepth)
{
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    int depth = 0;
    auto startsWith = [&](const char* at, const char* text) {
        const std::size_t n = std::strlen(text);
        return static_cast<std::size_t>(end - at) >= n && std::memcmp(at, text, n) == 0;
    };
    auto skipPast = [&](const char* at, const char* terminator) -> const char* {
        const std::size_t n = std::strlen(terminator);
        for (; static_cast<std::size_t>(end - at) >= n; ++at) {
            if (std::memcmp(at, terminator, n) == 0)
                return at + n;
        }
        return end;
    };
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
        if (!p)
            break;
        if (startsWith(p, "<!--")) {
            p = skipPast(p + 4, "-->");
        } else if (startsWith(p, "<![CDATA[")) {
            p = skipPast(p + 9, "]]>");
        } else if (startsWith(p, "<?")) {
            p = skipPast(p + 2, "?>");
        } else if (startsWith(p, "</array") || startsWith(p, "</dict")) {
            if (depth > 0)
                --depth;
            ++p;
        } else if (startsWith(p, "<array") || startsWith(p, "<dict")) {
            const char* close =
                static_cast<const char*>(std::memchr(p, '>', static_cast<std::size_t>(end - p)));
            if (!close)
                break;
            if (close[-1] != '/' && ++depth > maxDepth)
                return false;
            p = close + 1;
        } else {
            ++p;
        }
    }
    return true;
}

} // namespace

Result<PlistValue> PropertyListXmlReader::parse(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return Result<PlistValue>::failure(QStringLiteral("empty property list"));
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return Result<PlistValue>::failure(QStringLiteral("file too large"));
    if (!nestingWithin(bytes, PropertyListLimits::kMaxDepth))
        return Result<PlistValue>::failure(
            QStringLiteral("nesting deeper than %1 levels").arg(PropertyListLimits::kMaxDepth));
    plist_t root = nullptr;
    plist_from_xml(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return Result<PlistValue>::failure(QStringLiteral("malformed XML property list"));
    Result<PlistValue> result = PropertyListBinary::fromLibplist(root, PropertyListLimits::kMaxDepth);
    plist_free(root);
    return result;
}

} // namespace corvale
