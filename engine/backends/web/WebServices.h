#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/net/Http.h"
#include "engine/store/PreferenceStore.h"

namespace googly {

// Mounts the browser's IndexedDB at dir and starts reading back what earlier
// visits saved; nothing under dir is there until BrowserStorageReady().
void MountBrowserStorage(const std::string& dir);
bool BrowserStorageReady();
// Writes that have reached IndexedDB so far (each write asks for one flush;
// flushes asked for while one runs are joined into the next).
int BrowserStorageFlushes();

// Ints and strings in one JSON file under mounted browser storage. A write
// replaces the file and flushes it to IndexedDB at once; the browser
// finishes that flush a moment after the call returns. When the saved
// progress could not be read back, a store that keeps this visit's progress
// in memory only and says it cannot save: IndexedDB's copy stays untouched.
std::unique_ptr<PreferenceStore> OpenBrowserStore(const std::string& path);

// GETs through the browser's fetch within the limits; results are handed over when pumped.
std::unique_ptr<HttpClient> MakeFetchHttpClient(HttpLimits limits);

// Opens pages in a new tab.
class BrowserWeb : public Web {
public:
    void OpenUrl(const std::string& url) override;
};

// The phone's accelerometer in g, along the screen's axes as it is held
// (x right, y up, z out of the screen; lying face up reads 0, 0, -1).
class DeviceMotion {
public:
    // Starts listening; false where the page gets no motion events.
    bool Start();
    // Readings since the last call, newest last; false when none came.
    bool Take(Vec3& g);

private:
    friend struct MotionListener;
    Vec3 latest_{0, 0, -1};
    bool fresh_ = false;
};

// Turns a devicemotion reading (m/s², device axes, gravity included) into the
// game's convention for a screen turned by angleDeg (0, 90, 180, 270).
Vec3 MotionToGravity(double x, double y, double z, int angleDeg);

}  // namespace googly
