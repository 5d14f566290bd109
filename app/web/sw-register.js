// Installs the service worker that keeps the game playable offline. Where
// there is none (plain http from another machine, old browsers) the game
// still runs, online only.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline play: ' + e.message));
  });
}
