// The page side of the browser binding: the click queue the program's one loop takes from, the list
// boxes' keyboard, focus when a control is disabled, the modal dialogs and the ended state. The
// program calls in through rtPage; event handlers never call into the program, they only queue.
// A module that cannot start or stops (its wasm refused by a policy, no WebAssembly, a trap) says
// so in the window instead of leaving it looking alive. A violation report comes as a task of its
// own, so the notice waits a turn for it.
Module['onAbort'] = function (what) {
  var text = String(what);
  setTimeout(function () {
    if (typeof rtCannotRun === 'function')
      rtCannotRun(/Content.Security|CSP|wasm-unsafe-eval/i.test(text) ? 'wasm' : 'abort', text);
  }, 0);
};

// The program's wasm compiled and started at once, in the task that ran its script, where an
// engine compiles on the page's thread (lazily, function by function as they first run): the page
// takes clicks without waiting for a compile elsewhere and a task to bring it back. Anything else
// (an engine that will not, a policy that refuses WebAssembly) goes the usual way, in the
// background, whose failure ends in onAbort.
Module['instantiateWasm'] = function (imports, receive) {
  var module, instance;
  try {
    module = new WebAssembly.Module(Module['wasmBinary']);
    instance = new WebAssembly.Instance(module, imports);
  } catch (e) {
    WebAssembly.instantiate(Module['wasmBinary'], imports).then(function (result) {
      receive(result.instance, result.module);
    }, function (reason) { abort(reason); });
    return {};
  }
  // What the module keeps as its exports: the ones `receive` made ready (a newer emscripten returns
  // them from it; an older one ignores this value and keeps its own).
  return receive(instance, module) || instance.exports;
};

// The program never ends by exit(): main returns only as it first waits for a click (ASYNCIFY
// unwinds it), and the module then ends it "implicitly" by throwing an ExitStatus to itself. That
// throw, in the task that starts the page, costs the engine a look at the whole script for where it
// came from (several ms with the CPU slowed). An ExitStatus is taken here instead; every other
// error still goes on.
Module['quit'] = function (status, toThrow) {
  if (!toThrow || toThrow.name !== 'ExitStatus') throw toThrow;
};

var rtPage = (function () {
  'use strict';
  var form = null, font = null, clicks = [], waiting = null, hasEnded = false;
  var telling = null, tellFlip = false;
  var returnTo = null; // the control focus goes back to when a dialog closes
  // A screen reader reads a focus change only once it has seen the step before it (the box, or the
  // window on the way back); focus waits this long at that step. Keys pressed meanwhile still count.
  var readStep = 300;
  var stepping = null;

  // Focus rests on `via` a moment, then moves on to `to`, unless something else took it meanwhile.
  function focusVia(via, to) {
    via.focus();
    stepping = {via: via, to: to};
    setTimeout(function () {
      var step = stepping;
      stepping = null;
      if (step && document.activeElement === step.via && step.to.isConnected && !step.to.disabled) step.to.focus();
    }, readStep);
  }

  // A key pressed while focus rests on a step goes where focus is bound.
  function keyOnStep(event) {
    if (!stepping || event.target !== stepping.via) return false;
    var to = stepping.to;
    stepping = null;
    to.focus();
    return true;
  }
  var tellDelay = 150; // ms of quiet after a command before its news is given out
  var root = typeof document === 'undefined' ? null : document.documentElement;
  var rowHeight = 1; // a list line, as the core decides it from the measured font (setMetrics)
  var encoder = typeof TextEncoder === 'undefined' ? null : new TextEncoder();
  var decoder = typeof TextDecoder === 'undefined' ? null : new TextDecoder();

  function el(id) { return document.getElementById(id); }
  function setState(state) { root.dataset.state = state; }

  function push(id) {
    // The window behind an open box takes no click, not even one fired by a script.
    if (hasEnded || document.querySelector('dialog.box[open]')) return;
    if (waiting) { var w = waiting; waiting = null; w(id); } else clicks.push(id);
  }

  function focusable() {
    return Array.prototype.filter.call(form.querySelectorAll('button,input,[role=listbox]'), function (c) {
      return !c.disabled && c.getAttribute('aria-disabled') !== 'true';
    });
  }

  // Keyboard focus leaves a control that is disabled for the next one in tab order, as on the desktop.
  function focusNextAfter(control) {
    var all = Array.prototype.slice.call(form.querySelectorAll('button,input,[role=listbox]'));
    var enabled = focusable();
    if (!enabled.length) return;
    var at = all.indexOf(control);
    for (var i = 1; i <= all.length; i++) {
      var next = all[(at + i) % all.length];
      if (enabled.indexOf(next) >= 0) { next.focus(); return; }
    }
  }

  // ---- List boxes: every line kept in a model, only the lines in view drawn ------------------
  // A list may grow to hundreds of thousands of lines (a click adds a dozen); one element a line made
  // every click and every frame slower and the page ever bigger. The page draws the lines in view
  // (and the selected one), each an option that tells a screen reader its place and the count
  // (aria-posinset, aria-setsize); a spacer gives the list its whole height for the scroll bar.
  var lists = {};
  var overscan = 2; // lines drawn above and below the view, so a wheel turn shows no gap

  function model(list) {
    var m = lists[list.id];
    if (m) return m;
    m = lists[list.id] = {lines: [], selected: -1, pending: false, spacer: document.createElement('div')};
    m.spacer.className = 'spacer';
    m.spacer.setAttribute('aria-hidden', 'true');
    list.appendChild(m.spacer);
    list.addEventListener('scroll', function () { draw(list); }, {passive: true});
    return m;
  }

  function lineCount(list) { return model(list).lines.length; }

  function draw(list) {
    var m = model(list), n = m.lines.length;
    m.spacer.style.height = n * rowHeight + 'px';
    // An empty list has no line for a screen reader to read on focus, so it would be met in silence;
    // then its name stands there, unseen.
    var empty = list.querySelector('.empty-name');
    if (!n && !empty) {
      empty = list.insertBefore(document.createElement('span'), m.spacer);
      empty.className = 'empty-name unseen';
      empty.textContent = list.getAttribute('aria-label');
    } else if (n && empty) {
      empty.remove();
    }
    // Which lines are in view asks for the page's layout; an empty list (every list as the program
    // starts) needs none, so starting lays the page out once, not once a list.
    var first = 0, last = -1;
    if (n) {
      first = Math.max(0, Math.floor(list.scrollTop / rowHeight) - overscan);
      last = Math.min(n - 1, Math.ceil((list.scrollTop + list.clientHeight) / rowHeight) + overscan);
    }
    var drawn = {};
    Array.prototype.forEach.call(list.querySelectorAll('[role=option]'), function (o) {
      var row = +o.dataset.row;
      if (row >= n || ((row < first || row > last) && row !== m.selected)) o.remove();
      else drawn[row] = o;
    });
    var wanted = [];
    for (var row = first; row <= last; row++) wanted.push(row);
    if (m.selected >= 0 && (m.selected < first || m.selected > last)) wanted.push(m.selected);
    wanted.sort(function (x, y) { return x - y; });
    var next = m.spacer.nextSibling; // the options follow the spacer in line order
    wanted.forEach(function (row) {
      var o = drawn[row];
      if (!o) {
        o = document.createElement('div');
        o.setAttribute('role', 'option');
        o.id = list.id + '-' + row;
        o.dataset.row = row;
        o.textContent = m.lines[row];
        list.insertBefore(o, next);
      } else if (o !== next) {
        list.insertBefore(o, next);
      }
      next = o.nextSibling;
      o.style.top = (1 + row * rowHeight) + 'px';
      o.setAttribute('aria-setsize', n);
      o.setAttribute('aria-posinset', row + 1);
      o.setAttribute('aria-selected', row === m.selected ? 'true' : 'false');
    });
    if (m.selected >= 0) list.setAttribute('aria-activedescendant', list.id + '-' + m.selected);
    else list.removeAttribute('aria-activedescendant');
    notePrint();
  }

  // Lines added during a command are drawn once, before the page paints.
  function drawSoon(list) {
    var m = model(list);
    if (m.pending) return;
    m.pending = true;
    Promise.resolve().then(function () {
      m.pending = false;
      draw(list);
    });
  }

  function select(list, row) {
    var m = model(list), n = m.lines.length;
    if (!n) return;
    m.selected = Math.max(0, Math.min(n - 1, row));
    draw(list);
    el(list.id + '-' + m.selected).scrollIntoView({block: 'nearest'});
    draw(list);
  }

  function currentRow(list) { return model(list).selected; }

  // The list keys in the core's order (ListKey); where each moves to is the core's to say.
  var listKeys = {ArrowUp: 0, ArrowDown: 1, PageUp: 2, PageDown: 3, Home: 4, End: 5};

  function listKey(list, event) {
    var key = listKeys[event.key];
    if (key === undefined) return;
    event.preventDefault();
    var page = Math.floor(list.clientHeight / rowHeight);
    var to = _rt_list_key(key, currentRow(list), lineCount(list), page);
    if (to >= 0) select(list, to);
  }

  // Text on a background the program gave is as the desktop picks it (the core's rule): this
  // scheme's text colour for the control where it reads, otherwise black or white. Picked again
  // when the scheme changes.
  function packedRgb(css) {
    var m = css.match(/\d+/g);
    return (m[0] << 16) | (m[1] << 8) | +m[2];
  }
  function textOnBack(c) {
    var scheme = c.tagName === 'BUTTON' ? '--button-text'
      : c.tagName === 'INPUT' || c.getAttribute('role') === 'listbox' ? '--field-text' : '--text';
    var preferred = parseInt(getComputedStyle(form).getPropertyValue(scheme).trim().slice(1), 16);
    var text = _rt_text_on(packedRgb(getComputedStyle(c).backgroundColor), preferred);
    c.style.color = '#' + (0x1000000 + text).toString(16).slice(1);
  }
  function recolourOnBacks() {
    Array.prototype.forEach.call(document.querySelectorAll('.on-back'), textOnBack);
  }

  // Text as the core's one-line rule leaves it (a line break becomes a space, as on the desktop).
  function singleLine(text) {
    return rtPage.takeString(_rt_single_line(rtPage.newString(text)));
  }

  // What goes into a one-line box, by paste, drop or any other insertion, goes as the desktop's box
  // takes it: every character kept (a NUL too), each line break a space (the browser would drop it,
  // joining "7" and "5" of "7\n5" into a number the box never showed, or leave a lone line break as
  // nothing), and a text that would make the box longer than it holds refused whole with a word
  // why, never cut. The insertion goes through the browser's own editing, so undo and redo keep
  // working after it.
  // Characters a box holds. The desktop's boxes take any length; WebKit's inputs cut what they hold
  // at 524,288 characters without a word, and every browser lays out every character of an input
  // on each change (about 1.5 s for 10 million). So the page takes up to WebKit's length whole, in
  // every browser, and refuses anything longer with a word why.
  var longestText = 524288;
  var inserting = false;

  function isTextBox(box) { return box instanceof HTMLInputElement && box.type === 'text'; }

  function insertText(box, text) {
    box.focus();
    // Moving the caret away and back closes the typing before it, so one undo takes back this
    // insertion alone, as on the desktop.
    var start = box.selectionStart, end = box.selectionEnd;
    box.setSelectionRange(start === 0 ? box.value.length : 0, start === 0 ? box.value.length : 0);
    box.setSelectionRange(start, end);
    inserting = true;
    var done = false;
    try { done = document.execCommand('insertText', false, text); } finally { inserting = false; }
    if (!done || box.value.indexOf(text) < 0) {
      box.setRangeText(text, box.selectionStart, box.selectionEnd, 'end');
      box.dispatchEvent(new Event('input', {bubbles: true}));
    }
  }

  // The word why a text was refused, under the box's window or inside its dialog, until the next
  // insertion.
  function refuseLong(box, length) {
    var note = el('text-refused') || document.createElement('p');
    note.id = 'text-refused';
    note.className = 'text-refused';
    note.setAttribute('role', 'alert');
    note.textContent = 'The text was not put in the box: it has ' + length.toLocaleString('en') +
      ' characters, and the box holds at most ' + longestText.toLocaleString('en') + '.';
    var dialog = box.closest('dialog');
    if (dialog) dialog.querySelector('.body').appendChild(note);
    else form.parentNode.insertBefore(note, form.nextSibling);
  }

  function clearRefusal() {
    var note = el('text-refused');
    if (note) note.remove();
  }

  // Whether `text` may go into `box` as it is; false when the page inserted it instead or refused it.
  function admit(box, text) {
    var oneLine = singleLine(text);
    var length = box.value.length - (box.selectionEnd - box.selectionStart) + oneLine.length;
    if (length > longestText) { refuseLong(box, oneLine.length); return false; }
    clearRefusal();
    if (oneLine === text) return true;
    insertText(box, oneLine);
    return false;
  }

  // A paste is always inserted by the page: every character of the clipboard goes in (the browser's
  // own paste drops NULs and line breaks), and a paste made by a script lands as a person's does.
  function onPaste(event) {
    var box = event.target;
    if (!isTextBox(box) || !event.clipboardData) return;
    var text = event.clipboardData.getData('text/plain');
    event.preventDefault();
    if (admit(box, text)) insertText(box, text);
  }

  function onBeforeInput(event) {
    var box = event.target;
    if (inserting || !isTextBox(box) || !/^insert/.test(event.inputType)) return;
    var text = event.data;
    if (text == null && event.dataTransfer) text = event.dataTransfer.getData('text/plain');
    if (text == null) return;
    if (!admit(box, text)) event.preventDefault();
  }

  function listOff(list) { return list.getAttribute('aria-disabled') === 'true'; }

  // What the core lays lines out from: the form font's line spacing in whole pixels (its box's
  // height, rounded up as the desktop rounds it) and the advance of an 'x'. The page's own (unhinted)
  // width keeps TAB stops in proportion to the text they follow. Ten x's wait in the window's markup,
  // laid out with it: read before the program changes the page, they cost no layout of their own.
  // Measured at the window's own size: a window drawn smaller to fit a narrow screen (CSS zoom)
  // would otherwise give zoomed metrics that the zoom then shrinks again.
  function measureFont() {
    var zoom = form.style.zoom;
    if (zoom) form.style.zoom = '';
    var box = el('font-probe').getBoundingClientRect();
    if (zoom) form.style.zoom = zoom;
    return {line: Math.ceil(box.height), x: box.width / 10};
  }

  // A message box is a dialog holding its text, so a screen reader reads it whole as it opens: title,
  // text, then the button that has focus. The input box's prompt labels its box and is read there,
  // once. A modal box lies in the browser's top layer, which screen readers take as outside the
  // window; the box element is an application, so a reader in focus mode in the window stays in it
  // (in browse mode its keys would take what is typed before it switched), and the dialog inside it
  // takes focus first, so its title and text are read.
  function dialog(title, kind) {
    var d = document.createElement('dialog');
    d.className = 'box';
    var id = 'dialog-' + kind;
    // Names as text, not references: a browser building the box's tree as focus arrives may not have
    // the referenced elements yet.
    d.setAttribute('aria-label', title);
    d.setAttribute('role', 'application');
    d.innerHTML = '<div class="window" role="dialog" aria-modal="true" tabindex="-1"><form method="dialog" role="none"><div class="titlebar" id="' + id + '-title"></div>' +
      '<div class="body"><p class="text" id="' + id + '-text"></p></div><div class="buttons"></div></form></div>';
    d.firstChild.setAttribute('aria-label', title);
    d.querySelector('.titlebar').textContent = title;
    // Inside the window's application element where it has one, else the page's main region: coming
    // back from a box is then no move between regions, and a screen reader stays in its focus mode
    // (leaving it for the box's button and coming back would let its browse-mode keys take the first
    // key typed into the input box).
    (form.closest('[role=application]') || form.closest('main') || document.body).appendChild(d);
    return d;
  }

  function button(d, caption, value) {
    var b = document.createElement('button');
    b.value = value;
    b.textContent = caption;
    d.querySelector('.buttons').appendChild(b);
    return b;
  }

  // A modal dialog is centred on what the reader sees. The browser centres it on the page's view; under
  // pinch zoom the reader sees only part of that (the visual viewport), so there it is placed by hand.
  function place(d) {
    var v = window.visualViewport, s = d.style;
    if (!v || !d.open) return;
    if (v.scale < 1.01 && Math.abs(v.offsetLeft) < 1 && Math.abs(v.offsetTop) < 1) {
      s.margin = s.left = s.top = s.right = s.bottom = s.minWidth = s.maxWidth = s.maxHeight = '';
      return;
    }
    s.minWidth = Math.min(260, v.width - 16) + 'px';
    s.maxWidth = Math.min(420, v.width - 16) + 'px';
    s.maxHeight = (v.height - 16) + 'px';
    s.margin = '0';
    s.right = s.bottom = 'auto';
    var r = d.getBoundingClientRect();
    s.left = (v.offsetLeft + (v.width - r.width) / 2) + 'px';
    s.top = (v.offsetTop + (v.height - r.height) / 2) + 'px';
  }

  // ---- The keyboard while a box is open or a command runs -------------------------------------
  // Keys pressed while a command runs and no box is open yet (or between two boxes) are kept, in
  // order, and given to the next box or to the window once it takes clicks again, as a desktop
  // queues input. A box keeps the keyboard whatever is clicked while it is open.
  var keys = [], held = {};

  function openDialog() { return document.querySelector('dialog.box[open]'); }

  function typeKey(box, k) {
    if (k.key.length === 1 && !k.ctrl && !k.alt) insertText(box, k.key);
    else if (k.key === 'Backspace') { box.focus(); document.execCommand('delete'); }
  }

  function cycle(controls, at, back) {
    if (!controls.length) return;
    var i = controls.indexOf(at);
    controls[(i < 0 ? 0 : i + (back ? controls.length - 1 : 1)) % controls.length].focus();
  }

  // A key for an open box, wherever focus is: Enter presses the focused button or OK, Escape is
  // Cancel (OK on a box with OK only), Space presses a focused button, Tab moves among the box's
  // controls, anything else is typing into the box's text.
  function keyToBox(d, k) {
    var input = d.querySelector('input');
    var buttons = Array.prototype.slice.call(d.querySelectorAll('.buttons button'));
    var at = document.activeElement;
    if (!d.contains(at) || at === d || at === d.firstChild) at = input || buttons[0];
    stepping = null;
    if (k.key === 'Enter') (at.tagName === 'BUTTON' ? at : buttons[0]).click();
    else if (k.key === 'Escape') buttons[buttons.length - 1].click();
    else if (k.key === ' ' && at.tagName === 'BUTTON') at.click();
    else if (k.key === 'Tab') cycle((input ? [input] : []).concat(buttons), at, k.shift);
    else if (input) { input.focus(); typeKey(input, k); }
  }

  // A kept key for the window, on the control that has focus.
  function keyToWindow(k) {
    var at = document.activeElement;
    if (!form.contains(at)) return;
    if ((k.key === 'Enter' || k.key === ' ') && at.tagName === 'BUTTON') { if (!at.disabled) push(at.id); }
    else if (k.key === 'Tab') cycle(focusable(), at, k.shift);
    else if (isTextBox(at)) typeKey(at, k);
    else if (at.getAttribute('role') === 'listbox' && !listOff(at)) listKey(at, {key: k.key, preventDefault: function () {}});
  }

  function drainKeys() {
    while (keys.length) {
      var d = openDialog();
      if (!d && root.dataset.state !== 'ready') return; // the next box or the window takes the rest
      var k = keys.shift();
      if (d) keyToBox(d, k); else keyToWindow(k);
    }
  }

  function onKeyDown(event) {
    if (event.isComposing || hasEnded) return;
    var d = openDialog();
    if (keys.length || (!d && root.dataset.state === 'busy')) {
      event.preventDefault();
      event.stopImmediatePropagation();
      keys.push({key: event.key, shift: event.shiftKey, ctrl: event.ctrlKey || event.metaKey, alt: event.altKey});
      held[event.key] = true;
      return;
    }
    // Focus on the box itself (or its dialog) or outside it (after a click beside its controls): the
    // key goes to the box.
    if (d && (event.target === d || event.target === d.firstChild || !d.contains(event.target))) {
      event.preventDefault();
      event.stopImmediatePropagation();
      keyToBox(d, {key: event.key, shift: event.shiftKey, ctrl: event.ctrlKey || event.metaKey, alt: event.altKey});
    }
  }

  function onKeyUp(event) {
    if (!held[event.key]) return;
    delete held[event.key];
    event.preventDefault();
    event.stopImmediatePropagation();
  }

  // A press in an open box off its controls (its text, title bar, the page around it, the window
  // behind) would move focus to the box or the page, where Enter, Space and typing do nothing.
  function onPointerDown(event) {
    var d = openDialog();
    if (!d) return;
    var control = event.target.closest && event.target.closest('button, input');
    if (!control || !d.contains(control)) event.preventDefault();
  }

  function showModal(d, focus, then) {
    // Clicks on the window queued before a box opened are dropped, as a modal dialog on the desktop
    // blocks the input queued for the window behind it: twenty Search clicks fired at once by a
    // script bring up one box, not twenty in a row. (Keys typed ahead are kept: they go to the box.)
    clicks = [];
    return new Promise(function (resolve) {
      var follow = function () { place(d); };
      // On the box's window, not the document or the dialog element around it: a pointer listener
      // around what takes focus makes browsers offer it as "clickable" to a screen reader. A press on
      // the backdrop or the page behind leaves focus outside the box, where keys still go to the box.
      d.firstChild.addEventListener('mousedown', onPointerDown, true);
      // The control focus goes back to: the one the first of a run of boxes came from.
      var opener = stepping ? stepping.to : document.activeElement;
      stepping = null;
      if (opener && opener !== form && opener !== el('said') && form.contains(opener)) returnTo = opener;
      d.addEventListener('close', function () {
        var answer = d.returnValue;
        if (window.visualViewport) {
          window.visualViewport.removeEventListener('resize', follow);
          window.visualViewport.removeEventListener('scroll', follow);
        }
        d.remove();
        // Back on the control the boxes came from. A screen reader may not read a focus change whose
        // last object has just gone (a box's button); a step through the window lets it.
        var back = returnTo;
        if (back && form.contains(back) && !back.disabled) {
          if (then) focusVia(el('said'), back);
          else back.focus();
        }
        resolve(answer);
      }, {once: true});
      // News told before stays out of what is read again once the window comes back from under the box.
      el('said').textContent = '';
      // Closing a modal box, a browser puts focus back where it was as the box opened; between two
      // boxes a screen reader would read that control in passing. So that place is the empty step.
      if (form.contains(document.activeElement) && el('said')) el('said').focus({preventScroll: true});
      if (focus) focus.autofocus = true;
      d.showModal();
      place(d);
      if (window.visualViewport) {
        window.visualViewport.addEventListener('resize', follow);
        window.visualViewport.addEventListener('scroll', follow);
      }
      if (focus && document.activeElement !== focus) focus.focus();
      if (then && !keys.length) {
        focusVia(focus, then);
        d.addEventListener('keydown', function (event) {
          if (keyOnStep(event) && event.key === 'Enter' && then.tagName === 'BUTTON') {
            event.preventDefault();
            then.click();
          }
        });
      } else if (then) {
        then.focus();
      }
      drainKeys();
    });
  }

  // Printing prints the window as it is on screen; a line under it, shown on paper only and kept up
  // as the lists change, says so, and how much of each list that is (a list draws only the lines in
  // view, and may hold hundreds of thousands).
  function notePrint() {
    if (!form) return;
    var note = el('print-note');
    if (!note) {
      note = document.createElement('p');
      note.id = 'print-note';
      note.className = 'print-note';
      form.parentNode.insertBefore(note, form.nextSibling);
    }
    var parts = [];
    Array.prototype.forEach.call(form.querySelectorAll('[role=listbox]'), function (list) {
      var m = model(list), n = m.lines.length;
      if (!n) return;
      var first = Math.min(n, Math.floor(list.scrollTop / rowHeight) + 1);
      var last = Math.min(n, Math.floor((list.scrollTop + list.clientHeight - 2) / rowHeight));
      parts.push(list.getAttribute('aria-label') + ': lines ' + first.toLocaleString('en') + ' to ' +
                 Math.max(first, last).toLocaleString('en') + ' of ' + n.toLocaleString('en'));
    });
    note.textContent = 'A picture of the ' + form.dataset.caption + ' window as it is on screen' +
      (parts.length ? '; its lists show the lines in view (' + parts.join('; ') + ').' : '.');
  }

  return {
    // The window comes prerendered in the page; the program takes its elements over.
    attach: function (formId, focusId) {
      form = el(formId);
      font = measureFont();
      el('said').tabIndex = -1; // the empty step focus takes on its way back from a dialog
      // Each control takes its own clicks: a listener on an element around them (the window, the
      // document) makes browsers offer everything inside as "clickable" to a screen reader.
      Array.prototype.forEach.call(form.querySelectorAll('button'), function (b) {
        b.addEventListener('click', function () { if (!b.disabled) push(b.id); });
      });
      Array.prototype.forEach.call(form.querySelectorAll('[role=listbox]'), function (list) {
        draw(list);
        list.addEventListener('click', function (event) {
          var line = event.target.closest('[role=option]');
          if (!line || listOff(list)) return;
          select(list, +line.dataset.row);
          list.focus();
        });
      });
      el('said').addEventListener('keydown', function (event) {
        if (keyOnStep(event) && event.key === 'Enter' && document.activeElement.tagName === 'BUTTON') {
          event.preventDefault();
          document.activeElement.click();
        }
      });
      form.addEventListener('keydown', function (event) {
        var list = event.target.closest('[role=listbox]');
        if (list && !listOff(list)) listKey(list, event);
      });
      notePrint();
      window.addEventListener('beforeprint', notePrint);
      document.addEventListener('keydown', onKeyDown, true);
      document.addEventListener('keyup', onKeyUp, true);
      document.addEventListener('paste', onPaste, true);
      document.addEventListener('beforeinput', onBeforeInput, true);
      recolourOnBacks();
      window.matchMedia('(prefers-color-scheme: dark)').addEventListener('change', recolourOnBacks);
      if (typeof rtEarlyClicks === 'function') rtEarlyClicks().forEach(push);
      var first = focusId && el(focusId);
      if (first && document.activeElement !== first && !form.contains(document.activeElement)) first.focus();
    },
    lineSpacing: function () { return font.line; },
    xAdvance: function () { return font.x; },
    setMetrics: function (listRow, printLine, listTab, printTab) {
      rowHeight = listRow;
      Object.keys(lists).forEach(function (id) { draw(el(id)); });
      form.style.setProperty('--list-row', listRow + 'px');
      form.style.setProperty('--print-line', printLine + 'px');
      form.style.setProperty('--list-tab', listTab.toFixed(2) + 'px');
      form.style.setProperty('--print-tab', printTab.toFixed(2) + 'px');
    },
    setEnabled: function (id, on) {
      var c = el(id);
      var hadFocus = document.activeElement === c;
      if (c.getAttribute('role') === 'listbox') {
        if (on) { c.removeAttribute('aria-disabled'); c.tabIndex = 0; }
        else { c.setAttribute('aria-disabled', 'true'); c.removeAttribute('tabindex'); }
      } else {
        c.disabled = !on;
      }
      if (!on && hadFocus) focusNextAfter(c);
    },
    setCaption: function (id, text) { el(id).textContent = text; },
    setValue: function (id, text) { el(id).value = text; },
    value: function (id) { return el(id).value; },
    // `onBack`: the text takes the colour that reads on `back` (an explicit colour), not `fore`.
    setColours: function (id, back, fore, onBack) {
      var c = el(id);
      c.style.backgroundColor = back;
      c.classList.toggle('on-back', onBack);
      if (onBack) textOnBack(c);
      else c.style.color = fore;
    },
    listAdd: function (id, line) {
      var list = el(id);
      model(list).lines.push(line);
      drawSoon(list);
    },
    listClear: function (id) {
      var list = el(id), m = model(list);
      m.lines = [];
      m.selected = -1;
      list.scrollTop = 0;
      draw(list);
    },
    // Every line of a list, drawn or not.
    listLines: function (id) { return model(el(id)).lines.slice(); },
    // The line is drawn; a row of the report (cells TAB-separated, or null) is also read as a table row.
    print: function (line, cells) {
      el('print').appendChild(document.createTextNode(line + '\n'));
      if (cells === null) return;
      // The table is shown before its first row goes in: a row added to a hidden table may be read blank.
      var table = el('report');
      table.hidden = false;
      var body = table.tBodies[0] || table.appendChild(document.createElement('tbody'));
      var row = document.createElement('tr');
      cells.split('\t').forEach(function (text) {
        row.appendChild(document.createElement('td')).textContent = text;
      });
      body.appendChild(row);
    },
    clearPrint: function () {
      el('print').textContent = '';
      var rows = el('report').tBodies[0];
      if (rows) rows.remove();
      el('report').hidden = true;
    },
    // The news of the commands so far, given out in the window's live region once they pause, so a
    // burst of clicks ends in one sentence. Empty news takes back what was not said yet.
    tell: function (text) {
      if (telling !== null) clearTimeout(telling);
      telling = null;
      if (!text) return;
      telling = setTimeout(function () {
        telling = null;
        // The same news twice is still news: the region's text must change to be read again.
        tellFlip = !tellFlip;
        el('said').textContent = text + (tellFlip ? '\u00a0' : '');
      }, tellDelay);
    },
    telling: function () { return telling !== null; },
    nextClick: function () {
      if (clicks.length) { setState('busy'); return Promise.resolve(clicks.shift()); }
      setState('ready');
      return new Promise(function (resolve) {
        waiting = function (id) { setState('busy'); resolve(id); };
        drainKeys();
      });
    },
    messageBox: function (text, title) {
      var d = dialog(title, 'message');
      d.querySelector('.text').textContent = text;
      var ok = button(d, 'OK', 'ok');
      // The box itself takes focus as it opens, so a screen reader reads its title and text, then
      // OK takes it. A key pressed before then counts as on OK.
      d.tabIndex = -1;
      // Escape on a box with only OK counts as OK.
      return showModal(d, d.firstChild, ok);
    },
    inputBox: function (prompt, title) {
      var d = dialog(title, 'input');
      var text = d.querySelector('.text');
      text.textContent = prompt;
      // The prompt is read as the name of its box, not once more as the box's text.
      text.setAttribute('aria-hidden', 'true');
      var input = document.createElement('input');
      input.type = 'text';
      input.autocomplete = 'off';
      input.setAttribute('aria-label', prompt);
      d.querySelector('.body').appendChild(input);
      button(d, 'OK', 'ok');
      d.tabIndex = -1;
      var cancel = button(d, 'Cancel', '');
      cancel.type = 'button';
      cancel.addEventListener('click', function () { d.close(''); });
      d.addEventListener('cancel', function () { d.returnValue = ''; });
      // The box takes focus first, so its title is read and a browser has built it before its box
      // takes focus (the prompt is read there, once, and typing goes into it).
      return showModal(d, d.firstChild, input).then(function (answer) { return answer === 'ok' ? input.value : ''; });
    },
    ended: function () {
      hasEnded = true;
      clicks = [];
      keys = [];
      form.classList.add('ended');
      if (telling !== null) clearTimeout(telling);
      telling = null;
      var notice = document.createElement('p');
      notice.className = 'ended-notice';
      notice.tabIndex = -1;
      var ended = form.dataset.caption + ' has ended. Reload the page to start it again.';
      // Read once as the name of what has focus: chromium would read a focused paragraph's text twice,
      // as its name and as its line.
      notice.setAttribute('aria-label', ended);
      notice.appendChild(document.createElement('span')).textContent = ended;
      notice.firstChild.setAttribute('aria-hidden', 'true');
      form.parentNode.insertBefore(notice, form.nextSibling);
      // Focus goes to the notice, so a screen reader reads it and nothing is left focused in the window.
      // The window goes inert only once the reader has seen focus leave it: a focus change away from
      // a control that has just gone would not be read. It takes no clicks meanwhile (hasEnded).
      notice.focus();
      setTimeout(function () {
        form.inert = true;
        setState('ended');
      }, readStep);
    },
    // A page text for the program: its UTF-8 length (four bytes), then the bytes, in memory the
    // program frees. Every character goes, a NUL too; a lone surrogate becomes U+FFFD.
    newString: function (text) {
      var bytes = encoder.encode(text), at = _malloc(4 + bytes.length);
      HEAPU32[at >> 2] = bytes.length;
      HEAPU8.set(bytes, at + 4);
      return at;
    },
    // A program text made as newString makes them, freed here.
    takeString: function (at) {
      var text = rtPage.text(at + 4, HEAPU32[at >> 2]);
      _free(at);
      return text;
    },
    // A program text of `size` UTF-8 bytes at `at`, NULs and all.
    text: function (at, size) { return decoder.decode(HEAPU8.subarray(at, at + size)); }
  };
})();

// The switch that shows the arrays below the window, kept in the address (#arrays) so a link can
// open a page with them shown. The view's own script and style are fetched the first time only.
(function () {
  'use strict';
  if (typeof document === 'undefined') return;
  var button = document.getElementById('arrays-switch'), view = document.getElementById('arrays-view');
  if (!button || !view) return;
  var fetched = false;
  function apply() {
    var on = location.hash === '#arrays';
    button.setAttribute('aria-checked', on ? 'true' : 'false');
    view.hidden = !on;
    // A region of its own only while shown: hidden, the page is the window alone.
    if (on) {
      view.setAttribute('role', 'region');
      view.setAttribute('aria-label', 'The arrays of ' + document.title);
    } else {
      view.removeAttribute('role');
      view.removeAttribute('aria-label');
    }
    if (on && !fetched) {
      fetched = true;
      var style = document.createElement('link');
      style.rel = 'stylesheet';
      style.href = 'arrays.css';
      document.head.appendChild(style);
      var script = document.createElement('script');
      script.src = 'arrays.js';
      document.body.appendChild(script);
    }
    if (typeof rtArrays !== 'undefined') rtArrays.shown(on);
  }
  button.addEventListener('click', function () {
    if (location.hash === '#arrays') history.replaceState(null, '', location.pathname + location.search);
    else history.replaceState(null, '', '#arrays');
    apply();
  });
  window.addEventListener('hashchange', apply);
  apply();
})();
