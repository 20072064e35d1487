#include "files/PropertyListBinary.h"

#include "files/PropertyListLimits.h"
#include "files/PropertyListText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <plist/plist.h>

namespace corvale {

namespace {

// Binary dates count seconds from 2001-01-01T00:00:00Z.
constexpr std::int64_t kReferenceDateMSecs = 978307200000LL;

struct PlistFree
{
    void operator()(void* node) const { plist_free(node); }
};
using PlistHolder = std::unique_ptr<void, PlistFree>;

class Converter
{
public:
    explicit Converter(int maxDepth) : m_maxDepth(maxDepth) {}

    bool convert(plist_t node, int depth, PlistValue& out)
    {
        if (depth > m_maxDepth)
            return fail(QStringLiteral("nesting deeper than %1 levels").arg(m_maxDepth));
        switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out = PlistValue(b != 0);
            return true;
        }
        case PLIST_UINT: {
            // libplist 2.2 keeps integers as 64-bit patterns without a sign:
            // read them as the signed values our files hold.
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            out = PlistValue(static_cast<std::int64_t>(u));
            return true;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            out = PlistValue(d);
            return true;
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            QString s;
            if (text && !PropertyListText::decodeUtf8(text, length, s))
                return fail(QStringLiteral("a string is not valid UTF-8"));
            out = PlistValue(std::move(s));
            return true;
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            const std::int64_t ms = kReferenceDateMSecs + std::int64_t(sec) * 1000 + usec / 1000;
            out = PlistValue(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
            return true;
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            out = PlistValue(QByteArray(bytes, static_cast<qsizetype>(bytes ? length : 0)));
            return true;
        }
        case PLIST_ARRAY:
            return convertArray(node, depth, out);
        case PLIST_DICT:
            return convertDictionary(node, depth, out);
        case PLIST_UID:
            return fail(QStringLiteral("keyed-archive references (UID) are not supported"));
        default:
            return fail(QStringLiteral("unknown value type"));
        }
    }

    const QString& error() const { return m_error; }

private:
    bool fail(QString message)
    {
        m_error = std::move(message);
        return false;
    }

    bool convertArray(plist_t node, int depth, PlistValue& out)
    {
        const uint32_t size = plist_array_get_size(node);
        PlistArray array;
        array.resize(size);
        for (uint32_t i = 0; i < size; ++i) {
            if (!convert(plist_array_get_item(node, i), depth + 1, array[i]))
                return false;
        }
        out = PlistValue(std::move(array));
        return true;
    }

    bool convertDictionary(plist_t node, int depth, PlistValue& out)
    {
        PlistDictionary dictionary;
        dictionary.reserve(plist_dict_get_size(node));
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        bool ok = true;
        while (it) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            QString name;
            PlistValue value;
            ok = key && PropertyListText::decodeUtf8(key, std::strlen(key), name);
            std::free(key);
            if (!ok) {
                fail(QStringLiteral("a key is not valid UTF-8"));
                break;
            }
            if (!convert(item, depth + 1, value)) {
                ok = false;
                break;
            }
            dictionary.insert(name, std::move(value));
        }
        std::free(it);
        if (ok)
            out = PlistValue(std::move(dictionary));
        return ok;
    }

    int m_maxDepth;
    QString m_error;
};

plist_t toLibplist(const PlistValue& value)
{
    switch (value.type()) {
    case PlistValue::Type::None:
        return nullptr;
    case PlistValue::Type::String:
        return plist_new_string(value.toString().toUtf8().constData());
    case PlistValue::Type::Real:
        return plist_new_real(value.toReal());
    case PlistValue::Type::Integer:
        return plist_new_uint(static_cast<uint64_t>(value.toInteger()));
    case PlistValue::Type::Boolean:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case PlistValue::Type::Date: {
        // libplist 2.2 holds dates as 32-bit seconds from 2001 (1933-2069).
        const QDateTime date = value.toDate();
        const std::int64_t ms = date.isValid() ? date.toMSecsSinceEpoch() - kReferenceDateMSecs : 0;
        std::int64_t sec = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        const std::int64_t usec = (ms - sec * 1000) * 1000;
        sec = std::clamp<std::int64_t>(sec, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max());
        return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>(usec));
    }
    case PlistValue::Type::Data: {
        const QByteArray data = value.toData();
        return plist_new_data(data.constData(), static_cast<uint64_t>(data.size()));
    }
    case PlistValue::Type::Array: {
        plist_t array = plist_new_array();
        for (const PlistValue& item : value.toArray()) {
            if (plist_t node = toLibplist(item))
                plist_array_append_item(array, node);
        }
        return array;
    }
    case PlistValue::Type::Dictionary: {
        plist_t dictionary = plist_new_dict();
        for (const auto& [key, item] : value.toDictionary()) {
            if (plist_t node = toLibplist(item))
                plist_dict_set_item(dictionary, key.toUtf8().constData(), node);
        }
        return dictionary;
    }
    }
    return nullptr;
}

} // namespace

bool PropertyListBinary::isBinary(const QByteArray& bytes)
{
    return bytes.startsWith("bplist00");
}

Result<PlistValue> PropertyListBinary::fromLibplist(void* node, int maxDepth)
{
    Converter converter(maxDepth);
    PlistValue value;
    if (!converter.convert(node, 0, value))
        return Result<PlistValue>::failure(converter.error());
    return value;
}

Result<PlistValue> PropertyListBinary::parse(const QByteArray& bytes)
{
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return Result<PlistValue>::failure(QStringLiteral("file too large"));
    plist_t root = nullptr;
    plist_from_bin(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return Result<PlistValue>::failure(QStringLiteral("malformed binary property list"));
    PlistHolder holder(root);
    return fromLibplist(root, PropertyListLimits::kMaxDepth);
}

QByteArray PropertyListBinary::write(const PlistValue& value)
{
    plist_t root = toLibplist(value);
    if (!root)
        return {};
    PlistHolder holder(root);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    QByteArray result(bytes, static_cast<qsizetype>(length));
    std::free(bytes);
    return result;
}

} // namespace corvale
