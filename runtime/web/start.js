// The first script of every program page, run before the window is painted. It keeps clicks on the
// window's buttons until the program has started (as a desktop queues input until its event loop
// runs), loads the program once the window has been painted, and puts a notice in the window when
// the program cannot run here.
(function () {
  'use strict';
  var program = document.currentScript.getAttribute('data-program');
  var started = false, painted = false, early = [], refused = [];
  function keep(event) {
    var button = event.target.closest && event.target.closest('.form button');
    if (button && !button.disabled) early.push(button.id);
  }
  document.addEventListener('click', keep);
  window.rtEarlyClicks = function () {
    document.removeEventListener('click', keep);
    return early;
  };
  // What a security policy refused, so a notice can say why the program did not start.
  document.addEventListener('securitypolicyviolation', function (event) {
    refused.push(event.blockedURI === 'wasm-eval' || /wasm/.test(event.blockedURI) ? 'wasm' : event.blockedURI);
  });

  // Over the window's client area: the program cannot run, why, and what to do.
  window.rtCannotRun = function (kind, detail) {
    var form = document.querySelector('.form');
    if (!form) return;
    var caption = form.getAttribute('aria-label'), text;
    if (typeof WebAssembly !== 'object')
      text = caption + ' cannot run in this browser: it does not run WebAssembly, which the program is ' +
        'made of. Open the page in a current version of Firefox, Chrome, Edge or Safari.';
    else if (kind === 'wasm' || refused.indexOf('wasm') >= 0)
      text = caption + ' cannot run here: this site\'s security policy does not allow WebAssembly, which ' +
        'the program is made of. Whoever runs the site can allow it by adding \'wasm-unsafe-eval\' to the ' +
        'script-src of its Content-Security-Policy; or save the page with its files and open it from this computer.';
    else if (kind === 'load')
      text = caption + ' could not start: its program file ' + program + ' did not load. Reload the page; ' +
        'if that does not help, the file is missing beside the page on this site.';
    else
      text = caption + ' has stopped (' + detail + '). Reload the page to start it again.';
    var old = form.querySelector('.cannot-run');
    if (old) old.remove();
    var notice = document.createElement('p');
    notice.className = 'cannot-run';
    notice.setAttribute('role', 'alert');
    notice.textContent = text;
    form.querySelector('.client').appendChild(notice);
    form.inert = true;
    form.classList.add('stopped');
    document.documentElement.dataset.state = 'stopped';
  };

  // A window wider than the visible width (a phone, a zoom of 400 %) is drawn smaller, every part of it
  // in the same proportion (CSS zoom), so that nothing needs sideways scrolling; pinch zoom is left to
  // the reader. Measured unzoomed each time, so a wider screen gives the full size back.
  function fit() {
    var form = document.querySelector('.form');
    if (!form) return;
    var body = getComputedStyle(document.body);
    var room = document.documentElement.clientWidth - parseFloat(body.paddingLeft) - parseFloat(body.paddingRight);
    form.style.zoom = '';
    var width = form.getBoundingClientRect().width;
    if (width > room && room > 0) form.style.zoom = String(Math.floor(room / width * 1000) / 1000);
  }
  window.rtFit = fit;
  window.addEventListener('resize', fit);

  function start() {
    if (started || !painted || document.readyState === 'loading') return;
    started = true;
    var script = document.createElement('script');
    script.src = program;
    script.onerror = function () { window.rtCannotRun('load'); };
    document.body.appendChild(script);
  }
  // Once the page is parsed: this script ran, so the notice that none did goes (before the window is
  // measured, so the page is laid out once for both), the window is fitted to the screen, and the
  // program loads if the window has been painted.
  document.addEventListener('DOMContentLoaded', function () {
    var stale = document.querySelector('.not-started');
    if (stale) stale.remove();
    fit();
    start();
  });
  // A frame's callbacks run just before its paint, so any task after them comes after it: the program
  // loads as soon as the page is parsed, or, parsed before this frame, in a task after its paint.
  if (document.visibilityState === 'hidden') {
    painted = true;
    start();
  } else {
    requestAnimationFrame(function () {
      painted = true;
      setTimeout(start, 0);
    });
  }
})();
