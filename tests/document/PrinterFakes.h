#pragma once

#include "platform/Locale.h"
#include "platform/PrintingSystem.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A printing system whose printers and papers a test lists, with failures where it asks for them.
class FakePrintingSystem : public platform::PrintingSystem {
public:
    struct Printer {
        std::string name;
        bool isDefault = false;
        std::vector<platform::PrinterPaper> papers;
        // The walk of the papers fails after this many.
        std::size_t papersBeforeError = std::numeric_limits<std::size_t>::max();
    };

    bool printers(std::vector<platform::PrinterDescription>* list) override {
        list->clear();
        if (listingFails)
            return false;
        for (const Printer& printer : printerList)
            list->push_back({printer.name, printer.isDefault});
        return true;
    }

    bool papers(std::string_view printerName, std::vector<platform::PrinterPaper>* list) override {
        list->clear();
        for (const Printer& printer : printerList) {
            if (printer.name != printerName)
                continue;
            for (const platform::PrinterPaper& paper : printer.papers) {
                if (list->size() == printer.papersBeforeError)
                    return false;
                list->push_back(paper);
            }
            return true;
        }
        return false;
    }

    // A job on an empty name goes to the default printer, as the system would send it.
    bool submitPdfJob(std::string_view title, std::span<const std::uint8_t> pdf, std::string_view printerName,
                      const platform::PrintJobOptions& options,
                      platform::Ref<const platform::ErrorInfo>* error) override {
        if (jobsFail)
            return platform::setError(error,
                                      platform::ErrorInfo::platform(platform::PlatformErrorCode::printJob,
                                                                    "The printer did not take the job."));
        std::string target(printerName);
        if (target.empty())
            for (const Printer& printer : printerList)
                if (printer.isDefault)
                    target = printer.name;
        jobs.push_back(
            {std::string(title), std::vector<std::uint8_t>(pdf.begin(), pdf.end()), target, options});
        return true;
    }

    struct Job {
        std::string title;
        std::vector<std::uint8_t> pdf;
        std::string printer;
        platform::PrintJobOptions options;
    };

    std::vector<Printer> printerList;
    bool listingFails = false;
    bool jobsFail = false;
    std::vector<Job> jobs;
};

// Papers as a typical office printer reports them.
inline const platform::PrinterPaper kLetterPaper{"Letter", {612, 792}};
inline const platform::PrinterPaper kA4Paper{"A4", {595.28, 841.89}};
inline const platform::PrinterPaper kLegalPaper{"Legal", {612, 1008}};

// Installs an empty fake printing system and a metric or inch locale for each test, and takes both away
// afterwards.
class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        useMetricLocale(true);
        platform::installPrintingSystem(&system);
    }
    void TearDown() override {
        platform::installPrintingSystem(nullptr);
        platform::Locale::resetCurrent();
    }

    static void useMetricLocale(bool metric) {
        platform::Locale locale;
        locale.setUsesMetricSystem(metric);
        platform::Locale::setCurrent(locale);
    }

    // A system printer with its papers.
    void addPrinter(std::string name, std::vector<platform::PrinterPaper> papers, bool isDefault = false) {
        system.printerList.push_back({std::move(name), isDefault, std::move(papers)});
    }

    FakePrintingSystem system;
};
