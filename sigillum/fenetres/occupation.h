// The busy cursor over the program's windows while a long operation runs
// without returning to the event loop.
#pragma once

class CurseurOccupe {
public:
    // Shows the busy cursor when actif, until the object is destroyed.
    explicit CurseurOccupe(bool actif = true);
    ~CurseurOccupe();
    CurseurOccupe(const CurseurOccupe&) = delete;
    CurseurOccupe& operator=(const CurseurOccupe&) = delete;

    // Texts from this many characters on take more than a moment to lay out
    // or to go through the cipher.
    static constexpr long long seuil = 1 << 16;

private:
    bool actif;
};
