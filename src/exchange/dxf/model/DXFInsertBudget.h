#pragma once

#include <cstddef>
#include <string>

// What the inserts of one DXF import may make, for the whole file: how deep blocks may nest, how many
// graphics blocks may make and how much placing them may cost. A small file whose blocks insert each
// other several times would otherwise ask for billions of graphics; once the budget is spent every insert
// left gives nothing, and the import's report says so once. Code that converts inserts reaches the budget
// its thread's import made current with a Scope; without one each top-level insert gets the budget of an
// empty file.
class DXFInsertBudget {
public:
    // Inserts nested deeper than this give nothing, so a block inserting itself ends.
    static constexpr std::size_t kMaxInsertDepth = 32;
    // Graphics the blocks of a file may make: one for every few bytes of the file, however small the file
    // (each graphic takes some hundred bytes), and no more than memory holds whatever its size.
    static constexpr std::size_t kLeastInsertGraphics = 100000;
    static constexpr std::size_t kMostInsertGraphics = 1000000;
    static constexpr std::size_t kFileBytesPerInsertGraphic = 8;
    // The work of placing them, per graphic allowed: each of the d inserts around a graphic made d inserts
    // deep moves it and walks the d groups it sits in, d * d in all; blocks four deep still make them all.
    static constexpr std::size_t kInsertWorkPerGraphic = 16;

    // The budget of a file of that many bytes.
    explicit DXFInsertBudget(std::size_t fileBytes = 0);
    std::size_t mostGraphics() const { return graphicsLimit; }

    // The report's words for what the limits leave out.
    static std::string tooDeepKind();
    static std::string spentKind();

    // One more level of inserts; false, and noted, past the depth.
    bool enterInsert();
    void leaveInsert() { --depth; }
    std::size_t insertDepth() const { return depth; }
    // One more graphic made from a block at the present depth; false once the file has made its most or
    // spent its work.
    bool spendGraphic();
    std::size_t graphicsMade() const { return made; }
    bool spent() const { return exhausted; }

    // The budget of the import running on this thread.
    static DXFInsertBudget& current();

    // Makes the budget current for the thread while it lasts, the one before it current again after.
    class Scope {
    public:
        explicit Scope(DXFInsertBudget& budget);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DXFInsertBudget* previous;
    };

private:
    void spend();

    std::size_t depth = 0;
    std::size_t made = 0;
    std::size_t work = 0;
    std::size_t graphicsLimit;
    std::size_t workLimit;
    bool exhausted = false;
};
