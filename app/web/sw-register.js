// Installs the service worker that keeps the game playable offline. Where
// there is none (plain http from another machine, old browsers) the game
// still runs, online only. It waits for the game's first frame: installing
// reads every file of the game, which would compete with the start.
if ('serviceWorker' in navigator) {
  const register = () => navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline play: ' + e.message));
  new PerformanceObserver((marks, observer) => {
    if (!marks.getEntriesByName('googly-first-frame').length) return;
    observer.disconnect();
    register();
  }).observe({ type: 'mark', buffered: true });
}
