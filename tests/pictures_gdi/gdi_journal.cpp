/*
 * Routes the wrapped platform calls through one shared pointer to the open journal. Each wrapper
 * first hands its function's name to the journal, then either returns a failure value of its own
 * or passes its arguments unchanged to the real function. With no journal open nothing is recorded
 * and every call goes through. The wrappers are free functions bound to linker symbols, so they
 * can reach a journal only through that pointer and the static methods.
 */
#include "tests/pictures_gdi/gdi_journal.h"

#include <stdexcept>

namespace pictest {
namespace {

// Null while no journal is open. The journal belongs to the test that declares it; this only
// points at it.
Journal* current = nullptr;

}  // namespace

Journal::Journal() {
    // Throwing here leaves the first journal in place: a constructor that throws gets no
    // destructor call, so the pointer is not cleared.
    if (current) throw std::logic_error("a journal is already open");
    current = this;
}

Journal::~Journal() { current = nullptr; }

bool Journal::note(const std::string& function) {
    if (!current) return false;
    // The call is recorded before the failure is looked up, so calls made to fail appear in the
    // list too.
    current->calls_.push_back(function);
    return current->failing_.count(function) != 0;
}

void Journal::notePalette(HPALETTE palette) {
    if (!current || !palette) return;
    std::vector<PALETTEENTRY> entries(256);
    // 256 is the most entries a palette can have. The count returned cuts the list to size: a
    // palette of 16 leaves 16 entries, not 256 padded with zeros.
    entries.resize(GetPaletteEntries(palette, 0, UINT(entries.size()), entries.data()));
    current->palettes_.push_back(std::move(entries));
}

}  // namespace pictest

// The wrappers. Each symbol is the platform function's own (mangled) name
// with the linker's __wrap_ or __real_ in front.
#define WRAPPED(mangled) __asm__("__wrap_" mangled)
// The names must match the platform's signatures exactly, since parameter types are part of a
// mangled name: the jj ending LocalAlloc's name is its two unsigned ints. A changed parameter type
// needs a changed string here.
#define REAL(mangled) __asm__("__real_" mangled)

using pictest::Journal;

void* realLockResource(HGLOBAL) REAL("_Z12LockResourceP9HGLOBAL__");
// The label sits on a declaration of its own because GCC does not accept one on a function
// definition.
void* wrapLockResource(HGLOBAL) WRAPPED("_Z12LockResourceP9HGLOBAL__");
void* wrapLockResource(HGLOBAL h) { return Journal::note("LockResource") ? nullptr : realLockResource(h); }

BOOL realUnlockResource(HGLOBAL) REAL("_Z14UnlockResourceP9HGLOBAL__");
BOOL wrapUnlockResource(HGLOBAL) WRAPPED("_Z14UnlockResourceP9HGLOBAL__");
BOOL wrapUnlockResource(HGLOBAL h) { return Journal::note("UnlockResource") ? FALSE : realUnlockResource(h); }

HLOCAL realLocalAlloc(UINT, UINT) REAL("_Z10LocalAllocjj");
HLOCAL wrapLocalAlloc(UINT, UINT) WRAPPED("_Z10LocalAllocjj");
HLOCAL wrapLocalAlloc(UINT flags, UINT bytes) {
    return Journal::note("LocalAlloc") ? nullptr : realLocalAlloc(flags, bytes);
}

HLOCAL realLocalFree(HLOCAL) REAL("_Z9LocalFreeP8HLOCAL__");
HLOCAL wrapLocalFree(HLOCAL) WRAPPED("_Z9LocalFreeP8HLOCAL__");
// LocalFree returns null on success and the handle on failure, so the failing case gives the
// handle back.
HLOCAL wrapLocalFree(HLOCAL h) { return Journal::note("LocalFree") ? h : realLocalFree(h); }

HPALETTE realCreatePalette(const LOGPALETTE*) REAL("_Z13CreatePalettePK10LOGPALETTE");
HPALETTE wrapCreatePalette(const LOGPALETTE*) WRAPPED("_Z13CreatePalettePK10LOGPALETTE");
HPALETTE wrapCreatePalette(const LOGPALETTE* p) {
    if (Journal::note("CreatePalette")) return nullptr;
    HPALETTE palette = realCreatePalette(p);
    // Read back from the finished palette rather than from the caller's block; a null result is
    // skipped by notePalette.
    Journal::notePalette(palette);
    return palette;
}

HPALETTE realSelectPalette(HDC, HPALETTE, BOOL) REAL("_Z13SelectPaletteP5HDC__P10HPALETTE__i");
HPALETTE wrapSelectPalette(HDC, HPALETTE, BOOL) WRAPPED("_Z13SelectPaletteP5HDC__P10HPALETTE__i");
HPALETTE wrapSelectPalette(HDC dc, HPALETTE p, BOOL background) {
    return Journal::note("SelectPalette") ? nullptr : realSelectPalette(dc, p, background);
}

UINT realRealizePalette(HDC) REAL("_Z14RealizePaletteP5HDC__");
UINT wrapRealizePalette(HDC) WRAPPED("_Z14RealizePaletteP5HDC__");
UINT wrapRealizePalette(HDC dc) { return Journal::note("RealizePalette") ? 0 : realRealizePalette(dc); }

HBITMAP realCreateDIBitmap(HDC, const BITMAPINFOHEADER*, DWORD, const void*, const BITMAPINFO*, UINT)
    REAL("_Z14CreateDIBitmapP5HDC__PK16BITMAPINFOHEADERjPKvPK10BITMAPINFOj");
HBITMAP wrapCreateDIBitmap(HDC, const BITMAPINFOHEADER*, DWORD, const void*, const BITMAPINFO*, UINT)
    WRAPPED("_Z14CreateDIBitmapP5HDC__PK16BITMAPINFOHEADERjPKvPK10BITMAPINFOj");
HBITMAP wrapCreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                           UINT usage) {
    return Journal::note("CreateDIBitmap") ? nullptr : realCreateDIBitmap(dc, header, init, bits, info, usage);
}

HDC realCreateCompatibleDC(HDC) REAL("_Z18CreateCompatibleDCP5HDC__");
HDC wrapCreateCompatibleDC(HDC) WRAPPED("_Z18CreateCompatibleDCP5HDC__");
HDC wrapCreateCompatibleDC(HDC dc) {
    return Journal::note("CreateCompatibleDC") ? nullptr : realCreateCompatibleDC(dc);
}

HGDIOBJ realSelectObject(HDC, HGDIOBJ) REAL("_Z12SelectObjectP5HDC__Pv");
HGDIOBJ wrapSelectObject(HDC, HGDIOBJ) WRAPPED("_Z12SelectObjectP5HDC__Pv");
HGDIOBJ wrapSelectObject(HDC dc, HGDIOBJ o) {
    // On a forced failure the DC keeps the object it had selected.
    return Journal::note("SelectObject") ? nullptr : realSelectObject(dc, o);
}

BOOL realBitBlt(HDC, int, int, int, int, HDC, int, int, DWORD) REAL("_Z6BitBltP5HDC__iiiiS0_iij");
BOOL wrapBitBlt(HDC, int, int, int, int, HDC, int, int, DWORD) WRAPPED("_Z6BitBltP5HDC__iiiiS0_iij");
BOOL wrapBitBlt(HDC dest, int x, int y, int w, int h, HDC source, int xSrc, int ySrc, DWORD rop) {
    return Journal::note("BitBlt") ? FALSE : realBitBlt(dest, x, y, w, h, source, xSrc, ySrc, rop);
}

BOOL realDeleteDC(HDC) REAL("_Z8DeleteDCP5HDC__");
BOOL wrapDeleteDC(HDC) WRAPPED("_Z8DeleteDCP5HDC__");
BOOL wrapDeleteDC(HDC dc) { return Journal::note("DeleteDC") ? FALSE : realDeleteDC(dc); }

BOOL realDeleteObject(HGDIOBJ) REAL("_Z12DeleteObjectPv");
BOOL wrapDeleteObject(HGDIOBJ) WRAPPED("_Z12DeleteObjectPv");
// A forced failure leaves the object alive, so it still counts among the live objects.
BOOL wrapDeleteObject(HGDIOBJ o) { return Journal::note("DeleteObject") ? FALSE : realDeleteObject(o); }
