#include "platform/XmlPropertyListReader.h"

#include "platform/Base64.h"
#include "platform/LargeBuffer.h"
#include "platform/Operation.h"
#include "platform/PlistValuePool.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Stretches.h"
#include "platform/Utf8Check.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// How much mapped text a reader passes before it gives its pages back: a few hundred system calls for the
// largest drawing, and no more resident at a time than a moment's reading.
constexpr std::size_t kMappedTextGivenBackBytes = 1 << 20;

// Where the items of a long array start, each, then where the last one ends; and where the array's end
// tag ends.
struct ScoutedRun {
    std::vector<std::size_t> starts;
    std::size_t after = 0;
};

// What a scout learns of the long arrays it passes, by where their items begin (just past the array's
// tag), while the reader follows behind on its own thread: the span it has passed so far, from where
// the scouted array's items begin, growing item by item; and the item starts of the arrays it is
// passing, innermost last, which are its own.
struct ScoutNotes {
    std::mutex lock;
    std::condition_variable progressed;
    std::unordered_map<std::size_t, ScoutedRun> runs;
    std::size_t from = 0;
    std::size_t passed = 0;
    bool finished = true;
    // Set by the reader when it gives up, so that the scout stops at its next item.
    bool stop = false;
    // The depth of the scouted array's items, after each of which the scout tells how far it came.
    int reportDepth = -1;
    std::vector<std::size_t> itemStarts;
};

// One pass over the text that builds the values as it goes. Every method answers false, leaving the text
// to the full reader, as soon as the text leaves the plain form.
class PlainXmlReader {
public:
    // Given gaveBack or fileMapped, see readPlainXmlPropertyList.
    PlainXmlReader(std::string_view text, std::atomic<bool>* gaveBack, bool fileMapped)
        : begin(text.data()), at(text.data()), end(text.data() + text.size()), givesBack(gaveBack),
          fileMapped(fileMapped), givenBackTo(text.data()) {}
    ~PlainXmlReader() { callBackScout(); }
    PlainXmlReader(const PlainXmlReader&) = delete;
    PlainXmlReader& operator=(const PlainXmlReader&) = delete;

    bool read(PlistValue* value) {
        if (!skip(kXmlPropertyListProlog))
            return false;
        skipBlanks();
        if (!readValue(0, value))
            return false;
        skipBlanks();
        if (!skip("</plist>"))
            return false;
        skipBlanks();
        return at == end;
    }

private:
    bool skip(std::string_view expected) {
        if (static_cast<std::size_t>(end - at) < expected.size() ||
            std::memcmp(at, expected.data(), expected.size()) != 0)
            return false;
        at += expected.size();
        return true;
    }

    void skipBlanks() {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r'))
            ++at;
    }

    // An opening tag "<name>" or "<name/>" of lower-case letters only.
    bool readTag(std::string_view* name, bool* empty) {
        if (at == end || *at != '<')
            return false;
        const char* start = at + 1;
        const char* p = start;
        while (p < end && *p >= 'a' && *p <= 'z')
            ++p;
        *name = std::string_view(start, static_cast<std::size_t>(p - start));
        *empty = p < end && *p == '/';
        if (*empty)
            ++p;
        if (p == end || *p != '>')
            return false;
        at = p + 1;
        return true;
    }

    // The text up to the next "<", which must start the element's end tag.
    bool readContent(std::string_view tag, std::string_view* content) {
        const auto* open = static_cast<const char*>(std::memchr(at, '<', static_cast<std::size_t>(end - at)));
        if (!open)
            return false;
        *content = std::string_view(at, static_cast<std::size_t>(open - at));
        at = open;
        return skip("</") && skip(tag) && skip(">");
    }

    bool readValue(int depth, PlistValue* out) {
        std::string_view name;
        bool empty = false;
        if (!readTag(&name, &empty))
            return false;
        if (name == "dict" || name == "array") {
            if (empty) {
                *out = name == "dict" ? PlistValue::dictionary() : PlistValue::array();
                return true;
            }
            // Deeper lists are the full reader's to refuse.
            if (depth + 1 > PropertyListSerialization::kMaxDepth)
                return false;
            return name == "dict" ? readDictionary(depth + 1, out) : readArray(depth + 1, out);
        }
        if (name == "true" || name == "false") {
            if (!empty)
                return false;
            *out = PlistValue::boolean(name == "true");
            return true;
        }
        if (name == "string") {
            if (empty) {
                *out = PlistValue::string("");
                return true;
            }
            std::string_view text;
            if (!readText(name, &text))
                return false;
            *out = pool.string(text);
            return true;
        }
        // The other kinds read an empty element each in their own way; the full reader knows them.
        std::string_view content;
        if (empty || !readContent(name, &content))
            return false;
        if (name == "integer")
            return readInteger(content, out);
        if (name == "real")
            return readReal(content, out);
        if (name == "data")
            return readData(content, out);
        if (name == "date")
            return readDate(content, out);
        return false;
    }

    bool readDictionary(int depth, PlistValue* out) {
        // The entries are gathered first, so that the dictionary is made with room for exactly its own:
        // grown entry by entry, the dictionaries of a drawing take up to twice their size. Each depth
        // keeps its gathering list for the next dictionary there.
        if (gathered.size() <= static_cast<std::size_t>(depth))
            gathered.resize(static_cast<std::size_t>(depth) + 1);
        std::vector<PlistDictionary::Entry>& read = gathered[static_cast<std::size_t>(depth)];
        read.clear();
        for (;;) {
            skipBlanks();
            if (skip("</dict>"))
                break;
            std::string_view key;
            if (!skip("<key>") || !readText("key", &key))
                return false;
            PlistKey keyText = pool.key(key);
            skipBlanks();
            PlistValue item;
            if (!readValue(depth, &item))
                return false;
            read.emplace_back(std::move(keyText), std::move(item));
        }
        // A dictionary kept already is handed out without being made.
        const std::size_t count = read.size();
        PlistValue made = pool.dictionary(read);
        read.clear();
        // A repeated key is read differently by different readers.
        if (made.count() != count)
            return false;
        *out = std::move(made);
        return true;
    }

    bool readArray(int depth, PlistValue* out) {
        PlistArray items;
        const std::size_t itemsFrom = static_cast<std::size_t>(at - begin);
        bool mayShare = scoutPasses(depth);
        for (;;) {
            skipBlanks();
            if (skip("</array>"))
                break;
            if (mayShare && readRestInStretches(itemsFrom, depth, &items, &mayShare)) {
                // The stretches were read on helpers, which tell nothing: the share is told here.
                Operation::reportProgress(static_cast<std::size_t>(at - begin),
                                          static_cast<std::size_t>(end - begin));
                break;
            }
            items.emplace_back();
            if (!readValue(depth, &items.back()))
                return false;
            if (items.size() % Operation::kItemsPerProgressReport != 0)
                continue;
            giveBackMappedTextBehind();
            // A read run by an operation tells how far it is, and stops once the operation is cancelled.
            if (!Operation::reportProgress(static_cast<std::size_t>(at - begin),
                                           static_cast<std::size_t>(end - begin)))
                return false;
        }
        *out = pool.intern(PlistValue::array(std::move(items)));
        return true;
    }

    // Whether the items of the array here may be shared out among threads: not within a stretch, nor in
    // a short text. A scout then passes over the array, unless one is passing already.
    bool scoutPasses(int depth) {
        if (readsStretch || static_cast<std::size_t>(end - at) < kStretchedRunBytes ||
            stretchesForThisMachine() < 2)
            return false;
        return scoutUnderWay(static_cast<std::size_t>(at - begin)) || sendScout(depth);
    }

    // Whether the scout sent last passes the items beginning at itemsFrom, or may still.
    bool scoutUnderWay(std::size_t itemsFrom) {
        if (!scouted)
            return false;
        const std::lock_guard hold(scouted->lock);
        return itemsFrom > scouted->from && (!scouted->finished || itemsFrom < scouted->passed);
    }

    // Reads the array's items from the one here on in stretches, side by side, once the scout has noted
    // where they start; true when it did, up to the array's end. The scout goes ahead on a thread of its
    // own, so that a drawing's first layer is read while it passes the others: the array it was sent over
    // is read item by item until it is through, the arrays within are awaited. Clears mayShare when the
    // array is not shared out.
    bool readRestInStretches(std::size_t itemsFrom, int depth, PlistArray* items, bool* mayShare) {
        std::unique_lock hold(scouted->lock);
        if (itemsFrom == scouted->from) {
            if (!scouted->finished)
                return false;
        } else {
            scouted->progressed.wait(hold, [&] { return scouted->finished || scouted->passed > itemsFrom; });
        }
        *mayShare = false;
        const auto found = scouted->runs.find(itemsFrom);
        if (found == scouted->runs.end())
            return false;
        const ScoutedRun run = std::move(found->second);
        scouted->runs.erase(found);
        hold.unlock();
        // The items read already are the run's first.
        if (items->size() >= run.starts.size() ||
            run.starts[items->size()] != static_cast<std::size_t>(at - begin))
            return false;
        const std::vector<std::size_t> rest(run.starts.begin() + static_cast<std::ptrdiff_t>(items->size()),
                                            run.starts.end());
        const bool read = readItemsInStretches(
            rest,
            [&](std::size_t first, std::size_t last, PlistArray* stretch) {
                PlainXmlReader reader(*this, begin + rest[first], begin + rest[last]);
                for (std::size_t i = first; i < last; ++i) {
                    reader.skipBlanks();
                    stretch->emplace_back();
                    if (!reader.readValue(depth, &stretch->back()))
                        return false;
                    reader.giveBackMappedTextBehind();
                }
                reader.skipBlanks();
                if (reader.at != reader.end)
                    return false;
                // The scout has passed the whole run and the reader goes on after it, so no one reads
                // this stretch's text again unless the read gives up.
                if (fileMapped || givesBack) {
                    giveBackBufferPages(begin + rest[first], begin + rest[last]);
                    // A mapped file gives its pages again: nothing is spent.
                    if (!fileMapped)
                        givesBack->store(true, std::memory_order_relaxed);
                }
                return true;
            },
            items);
        if (read)
            at = begin + run.after;
        return read;
    }

    // Sends a scout over the items of the array here, at depth. False when no thread can be had.
    bool sendScout(int depth) {
        callBackScout();
        if (!scouted)
            scouted = std::make_unique<ScoutNotes>();
        ScoutNotes& notes = *scouted;
        notes.runs.clear();
        notes.itemStarts.clear();
        notes.from = notes.passed = static_cast<std::size_t>(at - begin);
        notes.finished = notes.stop = false;
        notes.reportDepth = depth;
        try {
            scout = std::thread([this, &notes, from = at, depth] {
                PlainXmlReader passing(*this, from, end);
                try {
                    passing.skipArrayItems(depth, &notes);
                } catch (...) {
                    // Out of memory: the lists not yet noted are read item by item.
                }
                const std::lock_guard hold(notes.lock);
                notes.finished = true;
                notes.passed = static_cast<std::size_t>(passing.at - begin);
                notes.progressed.notify_all();
            });
        } catch (const std::system_error&) {
            notes.finished = true;
            return false;
        }
        return true;
    }

    // Stops a scout still under way and waits for it.
    void callBackScout() {
        if (!scout.joinable())
            return;
        {
            const std::lock_guard hold(scouted->lock);
            scouted->stop = true;
        }
        scout.join();
    }

    // A reader of the text from..to within the whole, reading alone: one level of threads is enough.
    PlainXmlReader(const PlainXmlReader& whole, const char* from, const char* to)
        : begin(whole.begin), at(from), end(to), readsStretch(true), fileMapped(whole.fileMapped),
          givenBackTo(from) {}

    // The pages of mapped text this reader has passed since it last gave some back, given back once they
    // are many: the scout runs ahead of the readers over the whole text, which would otherwise stay
    // resident beside the tree read from it. A reader that comes to them later reads them from the file
    // again.
    void giveBackMappedTextBehind() {
        if (!fileMapped || static_cast<std::size_t>(at - givenBackTo) < kMappedTextGivenBackBytes)
            return;
        giveBackBufferPages(givenBackTo, at);
        givenBackTo = at;
    }

    // Moves past one value, checking only that its tags pair up and nest as the reader wants them; notes
    // the long arrays it passes when given notes.
    bool skipValue(int depth, ScoutNotes* notes) {
        std::string_view name;
        bool empty = false;
        if (!readTag(&name, &empty))
            return false;
        if (empty)
            return true;
        std::string_view content;
        if (name != "dict" && name != "array")
            return readContent(name, &content);
        if (depth + 1 > PropertyListSerialization::kMaxDepth)
            return false;
        if (name == "array")
            return skipArrayItems(depth + 1, notes);
        for (;;) {
            skipBlanks();
            if (skip("</dict>"))
                return true;
            if (!skip("<key>") || !readContent("key", &content))
                return false;
            skipBlanks();
            if (!skipValue(depth + 1, notes))
                return false;
        }
    }

    // Moves past an array's items and its end tag, the items at depth.
    bool skipArrayItems(int depth, ScoutNotes* notes) {
        const std::size_t itemsFrom = static_cast<std::size_t>(at - begin);
        const std::size_t noted = notes ? notes->itemStarts.size() : 0;
        for (;;) {
            skipBlanks();
            if (skip("</array>"))
                break;
            if (notes)
                notes->itemStarts.push_back(static_cast<std::size_t>(at - begin));
            if (!skipValue(depth, notes))
                return false;
            if (notes)
                giveBackMappedTextBehind();
            if (notes && depth == notes->reportDepth && !reportProgress(notes))
                return false;
        }
        if (notes) {
            noteRun(itemsFrom, noted, notes);
            notes->itemStarts.resize(noted);
        }
        return true;
    }

    // Tells the reader the scout has passed every item beginning before here; false once the reader has
    // given up.
    bool reportProgress(ScoutNotes* notes) const {
        const std::lock_guard hold(notes->lock);
        notes->passed = static_cast<std::size_t>(at - begin);
        notes->progressed.notify_all();
        return !notes->stop;
    }

    // Keeps where the items of the array just passed start, from noted on in the notes, when there are
    // enough of them to share out.
    void noteRun(std::size_t itemsFrom, std::size_t noted, ScoutNotes* notes) const {
        const std::vector<std::size_t>& starts = notes->itemStarts;
        if (starts.size() - noted < kStretchedRunItems)
            return;
        // The run ends where its last item does.
        const char* closing = at - std::string_view("</array>").size();
        while (closing > begin &&
               (closing[-1] == ' ' || closing[-1] == '\t' || closing[-1] == '\n' || closing[-1] == '\r'))
            --closing;
        ScoutedRun run;
        run.starts.assign(starts.begin() + static_cast<std::ptrdiff_t>(noted), starts.end());
        run.starts.push_back(static_cast<std::size_t>(closing - begin));
        run.after = static_cast<std::size_t>(at - begin);
        const std::lock_guard hold(notes->lock);
        notes->runs.insert_or_assign(itemsFrom, std::move(run));
    }

    // String and key text with the named entities; valid UTF-8 without NUL characters. The text points
    // into the data or, where an entity was replaced, into the reader's scratch string.
    bool readText(std::string_view tag, std::string_view* text) {
        std::string_view content;
        if (!readContent(tag, &content) || content.find('\0') != std::string_view::npos ||
            !isValidUtf8(content))
            return false;
        std::size_t amp = content.find('&');
        if (amp == std::string_view::npos) {
            *text = content;
            return true;
        }
        scratch.clear();
        std::size_t from = 0;
        for (; amp != std::string_view::npos; amp = content.find('&', from)) {
            static constexpr std::pair<std::string_view, char> kEntities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            scratch.append(content.substr(from, amp - from));
            const std::string_view rest = content.substr(amp);
            const auto* entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                              [&](const auto& e) { return rest.starts_with(e.first); });
            if (entity == std::end(kEntities))
                return false;
            scratch.push_back(entity->second);
            from = amp + entity->first.size();
        }
        scratch.append(content.substr(from));
        *text = scratch;
        return true;
    }

    // "0" or an optional "-" and up to 18 digits without a leading zero: never octal, hexadecimal or
    // beyond 64 bits, where readers part ways.
    static bool readInteger(std::string_view content, PlistValue* out) {
        const bool negative = !content.empty() && content.front() == '-';
        const std::string_view digits = content.substr(negative ? 1 : 0);
        if (digits.empty() || digits.size() > 18 ||
            (digits.front() == '0' && (digits.size() > 1 || negative)))
            return false;
        std::int64_t number = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return false;
            number = number * 10 + (c - '0');
        }
        *out = PlistValue::integer(negative ? -number : number);
        return true;
    }

    // A decimal number, "nan" or "±infinity" with nothing around it, read as strtod reads it in the C
    // locale (from_chars, unlike strtod, never follows the locale's decimal separator).
    static bool readReal(std::string_view content, PlistValue* out) {
        if (content.starts_with("+i"))
            content.remove_prefix(1);
        if (content.empty() || content.front() == '+')
            return false;
        double number = 0;
        const auto [ptr, ec] = std::from_chars(content.data(), content.data() + content.size(), number);
        if (ec != std::errc() || ptr != content.data() + content.size())
            return false;
        *out = PlistValue::real(number);
        return true;
    }

    // Base64 in groups of four between blanks, "=" only closing a group.
    static bool readData(std::string_view content, PlistValue* out) {
        // Written in place and cut to what the groups made: room for every group at once.
        PlistData bytes(content.size() / 4 * 3);
        std::size_t made = 0;
        std::size_t i = 0;
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        for (;;) {
            while (i < content.size() && blank(content[i]))
                ++i;
            if (i == content.size())
                break;
            // Groups of four digits, the bulk of any data, taken with one test each; a padded group or
            // anything else is left to the steps below.
            const std::size_t runFrom = i;
            while (content.size() - i >= 4) {
                const auto at = [&](std::size_t k) { return static_cast<unsigned char>(content[i + k]); };
                const std::uint32_t group = kBase64PlacedValues[0][at(0)] | kBase64PlacedValues[1][at(1)] |
                                            kBase64PlacedValues[2][at(2)] | kBase64PlacedValues[3][at(3)];
                if (group & kBase64NotDigit)
                    break;
                bytes[made] = static_cast<std::uint8_t>(group >> 16);
                bytes[made + 1] = static_cast<std::uint8_t>(group >> 8);
                bytes[made + 2] = static_cast<std::uint8_t>(group);
                made += 3;
                i += 4;
            }
            if (i != runFrom)
                continue;
            if (content.size() - i < 4)
                return false;
            int w[4];
            for (int k = 0; k < 4; ++k)
                w[k] = base64DigitValue(content[i + k]);
            const bool padded3 = content[i + 2] == '=', padded4 = content[i + 3] == '=';
            if (w[0] < 0 || w[1] < 0 || (w[2] < 0 && !padded3) || (w[3] < 0 && !padded4) ||
                (padded3 && !padded4))
                return false;
            bytes[made++] = static_cast<std::uint8_t>((w[0] << 2) | (w[1] >> 4));
            if (!padded3)
                bytes[made++] = static_cast<std::uint8_t>(((w[1] << 4) | (w[2] >> 2)) & 0xFF);
            if (!padded4)
                bytes[made++] = static_cast<std::uint8_t>(((w[2] << 6) | w[3]) & 0xFF);
            i += 4;
            // A group runs straight into the next one or ends at a blank or the end.
            if (i < content.size() && !blank(content[i]) && (padded4 || base64DigitValue(content[i]) < 0))
                return false;
        }
        bytes.resize(made);
        *out = PlistValue::data(std::move(bytes));
        return true;
    }

    // "YYYY-MM-DDTHH:MM:SSZ" in UTC, years 1902 to 2037, which every reader holds exactly.
    static bool readDate(std::string_view content, PlistValue* out) {
        static constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:ddZ";
        if (content.size() != kPattern.size())
            return false;
        for (std::size_t i = 0; i < kPattern.size(); ++i)
            if (kPattern[i] == 'd' ? (content[i] < '0' || content[i] > '9') : content[i] != kPattern[i])
                return false;
        const auto field = [&](std::size_t from, std::size_t length) {
            int value = 0;
            for (std::size_t i = from; i < from + length; ++i)
                value = value * 10 + (content[i] - '0');
            return value;
        };
        const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
        const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
        if (year < 1902 || year > 2037 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
            minute > 59 || second > 59)
            return false;
        // Days from the civil date, counted in eras of 400 years from 1 March of year 0.
        const int y = year - (month <= 2 ? 1 : 0);
        const int era = y / 400;
        const int yearOfEra = y - era * 400;
        const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        const std::int64_t unixDays = std::int64_t{era} * 146097 + dayOfEra - 719468;
        constexpr std::int64_t kReferenceDateUnixSeconds = 978307200;
        const std::int64_t seconds = unixDays * 86400 + hour * 3600 + minute * 60 + second;
        *out = PlistValue::date({static_cast<double>(seconds - kReferenceDateUnixSeconds)});
        return true;
    }

    const char* begin;
    const char* at;
    const char* end;
    std::string scratch;
    bool readsStretch = false;
    // Set where the text read may be handed back; told when some was.
    std::atomic<bool>* givesBack = nullptr;
    // The text is a file mapped into memory: pages handed back read from the file again when touched, so
    // they may go back wherever they were passed, and nothing is spent.
    bool fileMapped = false;
    const char* givenBackTo = nullptr;
    // Equal values read are kept once; a stretch has its own pool, being read on a thread of its own.
    PlistValuePool pool;
    // The entries of the dictionary being read at each depth; a deque, as a deeper dictionary adds a
    // depth while the lists above it are in use.
    std::deque<std::vector<PlistDictionary::Entry>> gathered;
    std::unique_ptr<ScoutNotes> scouted;
    std::thread scout;
};

} // namespace

bool readPlainXmlPropertyList(std::string_view text, PlistValue* value, bool* gaveBack, bool fileMapped) {
    std::atomic<bool> handedBack{false};
    bool read = false;
    PlistValue result;
    {
        // The reader's scout has ended once it is gone, so whatever was handed back is told.
        PlainXmlReader reader(text, gaveBack ? &handedBack : nullptr, fileMapped);
        read = reader.read(&result);
    }
    if (gaveBack)
        *gaveBack = handedBack.load();
    if (!read)
        return false;
    *value = std::move(result);
    return true;
}

} // namespace platform
