// Equation fields in PDF data: reading them, writing them into the data, and the stored form.
#include "FuzzTarget.h"

#include "images/LatexitEquation.h"

#include <memory>
#include <string_view>

// Looks for an equation in the input, gives it that same input as its PDF data and compares the
// annotated result with what went in. The equation's property list must then load into a fresh
// equation and come out equal.
VELONMAR_FUZZ_TARGET(latex_equation) {
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    platform::Ref<LatexitEquation> equation = LatexitEquation::equationWithAnnotatedPDFData(bytes);
    if (!equation)
        return;
    equation->setPDFData(std::make_shared<const platform::PlistData>(data.begin(), data.end()));
    const std::shared_ptr<const platform::PlistData> annotated = equation->annotatedPDFData();
    fuzz::check(annotated != nullptr, "annotating lost the data");
    // Annotated data may equal the input byte for byte, and then the checks inside do not apply.
    // Sizes are compared first, so std::equal never runs past the end of the annotated data.
    if (annotated->size() != data.size() || !std::equal(data.begin(), data.end(), annotated->begin())) {
        const std::string_view result(reinterpret_cast<const char*>(annotated->data()), annotated->size());
        fuzz::check(result.size() > bytes.size(), "annotating dropped bytes");
        fuzz::check(result.ends_with("%%EOF"), "an annotated file does not end in %%EOF");
        // This compares pointers, not bytes: a second call has to return the very same object.
        fuzz::check(equation->annotatedPDFData() == annotated, "annotating twice annotated again");
    }

    const platform::PlistValue stored = equation->propertyListRepresentation();
    const platform::Ref<LatexitEquation> read = LatexitEquation::make();
    read->loadPropertyListRepresentation(stored);
    fuzz::check(read->propertyListRepresentation() == stored, "the stored form does not read back the same");
}
