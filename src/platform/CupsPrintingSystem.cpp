/*
 * Lists printers and their papers and sends PDF jobs through CUPS, whose library is loaded at run
 * time and reached through one table of functions. The public requests check for that table before
 * they touch CUPS, then ask for their destinations afresh, so nothing about a printer is kept
 * between calls. A job is created, started, written and finished in that order, and one that fails
 * after its creation is cancelled. What CUPS allocates is held by small owners that give it back
 * to the matching CUPS free function.
 */
#include "platform/CupsPrintingSystem.h"

#include "platform/SharedLibrary.h"

#include <algorithm>
#include <memory>
#include <string>

#include <cups/cups.h>
#include <cups/pwg.h>

namespace platform {
namespace {

// CUPS measures media in hundredths of millimetres.
constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;

// The printing service's functions, from its library opened when printers are first asked for.
struct CupsFunctions {
    decltype(&cupsGetDests2) getDests = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&cupsGetDestMediaCount) mediaCount = nullptr;
    decltype(&cupsGetDestMediaByIndex) mediaByIndex = nullptr;
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsCreateDestJob) createJob = nullptr;
    decltype(&cupsStartDestDocument) startDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsFinishDestDocument) finishDocument = nullptr;
    decltype(&cupsCancelDestJob) cancelJob = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&pwgMediaForPWG) mediaForPWG = nullptr;

    // One missing function makes the whole result false, so true means that every pointer above
    // can be called.
    bool resolve(const SharedLibrary& library) {
        return library.resolve(getDests, "cupsGetDests2") && library.resolve(freeDests, "cupsFreeDests") &&
               library.resolve(getNamedDest, "cupsGetNamedDest") &&
               library.resolve(copyDestInfo, "cupsCopyDestInfo") &&
               library.resolve(freeDestInfo, "cupsFreeDestInfo") &&
               library.resolve(mediaCount, "cupsGetDestMediaCount") &&
               library.resolve(mediaByIndex, "cupsGetDestMediaByIndex") &&
               library.resolve(addOption, "cupsAddOption") &&
               library.resolve(freeOptions, "cupsFreeOptions") &&
               library.resolve(createJob, "cupsCreateDestJob") &&
               library.resolve(startDocument, "cupsStartDestDocument") &&
               library.resolve(writeRequestData, "cupsWriteRequestData") &&
               library.resolve(finishDocument, "cupsFinishDestDocument") &&
               library.resolve(cancelJob, "cupsCancelDestJob") &&
               library.resolve(lastError, "cupsLastError") &&
               library.resolve(lastErrorString, "cupsLastErrorString") &&
               library.resolve(mediaForPWG, "pwgMediaForPWG");
    }
};

// Null when the printing service's library cannot be loaded.
const CupsFunctions* cups() {
    return SharedLibrary::functionTable<CupsFunctions>(VELONMAR_CUPS_LIBRARY);
}

// The count must be that of the array, as cupsFreeDests releases the strings of that many entries
// along with the array itself. A unique_ptr skips its deleter for null, so cups() is reached here
// only after it has supplied a destination.
struct DestListDeleter {
    int count;
    void operator()(cups_dest_t* dests) const { cups()->freeDests(count, dests); }
};
struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cups()->freeDestInfo(info); }
};
using DestList = std::unique_ptr<cups_dest_t, DestListDeleter>;

// The named destination ("queue" or "queue/instance"), or the default one for an empty name; null when
// there is none.
DestList namedDestination(std::string_view printerName) {
    // The name "office/draft" splits into the queue "office" and the instance "draft"; without a
    // slash the whole text is the queue. A null queue asks CUPS for the default destination.
    // Callers must have checked cups() first.
    const std::string full(printerName);
    const std::size_t slash = full.find('/');
    const std::string queue = full.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : full.substr(slash + 1);
    return DestList(cups()->getNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(),
                                         instance.empty() ? nullptr : instance.c_str()),
                    DestListDeleter{1});
}

// Also serves when the library could not be loaded: the reason is then the given text alone.
// Otherwise the last CUPS message, if there is one, follows it after a colon.
bool jobError(Ref<const ErrorInfo>* error, std::string_view printerName, std::string_view what) {
    std::string reason(what);
    if (const char* text = cups() ? cups()->lastErrorString() : nullptr; text && *text)
        reason.append(": ").append(text);
    const std::string printer = printerName.empty() ? std::string("the default printer")
                                                    : "\u201c" + std::string(printerName) + "\u201d";
    return setError(error,
                    ErrorInfo::platform(PlatformErrorCode::printJob,
                                        "The drawing could not be printed on " + printer + ".", reason));
}

// Instances of a queue are listed as "queue/instance", the form lpstat shows and users type.
std::string destinationName(const cups_dest_t& dest) {
    // The reverse of the split in namedDestination, so a listed name can be passed back to papers
    // or submitPdfJob. A destination without a name gives an empty string, or only the instance
    // part, and printers leaves out the empty ones.
    std::string name = dest.name ? dest.name : "";
    if (dest.instance && *dest.instance)
        name.append("/").append(dest.instance);
    return name;
}

// The job's copies and collation as CUPS options, freed with the job request.
struct JobOptions {
    explicit JobOptions(const PrintJobOptions& job) {
        // A count below 1 still prints one copy: 0 or -3 becomes "1".
        const std::string copies = std::to_string(std::max<std::int64_t>(job.copies, 1));
        // Adding an option may move the array, so both the returned count and the updated pointer
        // feed the next call.
        count = cups()->addOption(CUPS_COPIES, copies.c_str(), count, &options);
        count = cups()->addOption("collate", job.collate ? "true" : "false", count, &options);
    }
    ~JobOptions() { cups()->freeOptions(count, options); }
    // A copy would free the same option array a second time.
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    // These initial values are in place before the constructor's body runs, which gives
    // cupsAddOption an empty array to start from.
    int count = 0;
    cups_option_t* options = nullptr;
};

class CupsPrintingSystem final : public PrintingSystem {
public:
    bool printers(std::vector<PrinterDescription>* list) override {
        list->clear();
        if (!cups())
            return false;
        cups_dest_t* dests = nullptr;
        const int count = cups()->getDests(CUPS_HTTP_DEFAULT, &dests);
        // Takes ownership before the count is looked at, so the early return below releases the
        // list too.
        const std::unique_ptr<cups_dest_t, DestListDeleter> owner(dests, DestListDeleter{count});
        // Having no printers is not a failure in itself: with an empty result, the last status
        // decides whether the service answered or the query went wrong.
        if (count <= 0)
            return cups()->lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
        for (int i = 0; i < count; ++i) {
            std::string name = destinationName(dests[i]);
            if (!name.empty())
                list->push_back({std::move(name), dests[i].is_default != 0});
        }
        return true;
    }

    bool papers(std::string_view printerName, std::vector<PrinterPaper>* list) override {
        list->clear();
        // An empty name is refused here, because namedDestination would take it as the default
        // printer.
        if (printerName.empty() || !cups())
            return false;
        const DestList dest = namedDestination(printerName);
        if (!dest)
            return false;
        const std::unique_ptr<cups_dinfo_t, DestInfoDeleter> info(
            cups()->copyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
        if (!info)
            return false;
        const int count =
            cups()->mediaCount(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
        for (int i = 0; i < count; ++i) {
            cups_size_t size{};
            // The list may by then hold papers found before the failure, so only the result tells
            // whether it is whole.
            if (!cups()->mediaByIndex(CUPS_HTTP_DEFAULT, dest.get(), info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT,
                                      &size))
                return false;
            PrinterPaper paper = paperFromCupsMedia(size.media, size.width, size.length);
            // CUPS lists a size once per margin variant; a paper name stands for one size.
            const bool known = std::any_of(list->begin(), list->end(), [&](const PrinterPaper& listed) {
                return listed.name == paper.name;
            });
            // The first variant listed wins: an A4 entry followed by a borderless A4 under the
            // same name leaves one A4.
            if (!known)
                list->push_back(std::move(paper));
        }
        return true;
    }

    bool submitPdfJob(std::string_view title, std::span<const std::uint8_t> pdf, std::string_view printerName,
                      const PrintJobOptions& options, Ref<const ErrorInfo>* error) override {
        // Whatever can fail before a job exists is checked first, so the returns down to the job's
        // creation have nothing to cancel.
        if (pdf.empty())
            return jobError(error, printerName, "The print job is empty");
        if (!cups())
            return jobError(error, printerName, "The printing service could not be loaded");
        const DestList dest = namedDestination(printerName);
        if (!dest)
            return jobError(error, printerName, "No such printer");
        const std::unique_ptr<cups_dinfo_t, DestInfoDeleter> info(
            cups()->copyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
        if (!info)
            return jobError(error, printerName, "The printer did not answer");
        const std::string jobTitle(title);
        int job = 0;
        const JobOptions jobOptions(options);
        // The status alone is not enough: starting and cancelling both name the job by its number,
        // which has to be positive.
        if (cups()->createJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &job, jobTitle.c_str(),
                              jobOptions.count, jobOptions.options) != IPP_STATUS_OK ||
            job <= 0)
            return jobError(error, printerName, "The printer did not take the job");
        // HTTP_STATUS_CONTINUE means that the server is ready for the document's data. The last
        // argument, 1, marks this as the job's final document, so CUPS waits for no other.
        bool sent = cups()->startDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), job, jobTitle.c_str(),
                                          CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE;
        // Written in pieces: the length argument of one write is limited.
        constexpr std::size_t kChunk = 1 << 20;
        // A document of 2.5 MiB goes out as pieces of 1, 1 and 0.5 MiB. The first write that is
        // refused ends the loop.
        for (std::size_t at = 0; sent && at < pdf.size(); at += kChunk) {
            const std::size_t length = std::min(kChunk, pdf.size() - at);
            sent = cups()->writeRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(pdf.data() + at),
                                            length) == HTTP_STATUS_CONTINUE;
        }
        // The document is finished in every case so the connection is left ready for the next request.
        const bool finished =
            cups()->finishDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get()) == IPP_STATUS_OK;
        if (sent && finished)
            return true;
        // The error is recorded before the cancel, since that request would replace the last CUPS
        // message jobError reads.
        jobError(error, printerName, "The job was not sent whole");
        // A job cut short would print a broken document.
        cups()->cancelJob(CUPS_HTTP_DEFAULT, dest.get(), job);
        return false;
    }
};

} // namespace

// Built on the first call and kept for the run. The object has no fields, so one request leaves
// nothing in it for the next.
PrintingSystem& cupsPrintingSystem() {
    static CupsPrintingSystem system;
    return system;
}

// The media name "iso_a4_210x297mm" becomes "A4", the PPD name CUPS has for it. Without the
// library, or for media that has no PPD name, the media name itself is kept. A size of 21000 by
// 29700 hundredths of a millimetre becomes about 595.28 by 841.89 points.
PrinterPaper paperFromCupsMedia(std::string_view mediaName, int widthHundredthsMm, int lengthHundredthsMm) {
    const std::string media(mediaName);
    const pwg_media_t* pwg = cups() ? cups()->mediaForPWG(media.c_str()) : nullptr;
    PrinterPaper paper;
    paper.name = pwg && pwg->ppd && *pwg->ppd ? std::string(pwg->ppd) : media;
    paper.size =
        makeSize(widthHundredthsMm * kPointsPerHundredthMm, lengthHundredthsMm * kPointsPerHundredthMm);
    return paper;
}

} // namespace platform
