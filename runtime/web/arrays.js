// The arrays view of a page: it draws what the record of the program's arrays hands it as tables,
// and replays the last click one access at a time. Fetched only when first shown, with the record's
// own module (RECORD_WASM: its bytes, put in as the page is built): the program hands it every
// event (created, event), its roster of the arrays first (_rt_arrays_link), and answers for each
// cell's value now (_rt_array_cell).
var rtArrays = (function (bytes) {
  'use strict';
  var view = document.getElementById('arrays-view');
  var shown = false, built = null, linked = false;
  var step, tables, record;

  // Every import the record's module asks for: the two of the page, and nothing for the system
  // calls the compiler's library may name (the record writes no output and never exits). Any other
  // is left out, so a module that needs more fails to start rather than run wrong.
  function imports(module) {
    var env = {
      cell: function (array, offset) { return _rt_array_cell(array, offset); },
      changed: function () { if (shown) go(-1); }
    };
    var given = {env: env};
    WebAssembly.Module.imports(module).forEach(function (i) {
      if (i.module === 'env' && !/^emscripten_/.test(i.name)) return;
      var into = given[i.module] || (given[i.module] = {});
      if (!into[i.name]) into[i.name] = function () { return 0; };
    });
    return given;
  }
  // A text of the program (bytes in its memory, valid for this call) copied to the record.
  function hand(text) {
    var at = record.rt_handed(text.length);
    new Uint8Array(record.memory.buffer, at, text.length).set(text);
  }

  function make(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  var decoder = new TextDecoder();
  function fetchView(at) {
    var heap = new Uint8Array(record.memory.buffer), from = record.rt_view(at);
    return JSON.parse(decoder.decode(heap.subarray(from, heap.indexOf(0, from))));
  }

  // The frame: a line on what the marks mean, a place for the tables, the step buttons and the
  // sentence of the step, spoken as it changes.
  function frame() {
    view.textContent = '';
    view.appendChild(make('h2', '', 'The arrays'));
    view.appendChild(make('p', 'arrays-intro', 'What the last click did: the cells it wrote say \u201cwrote\u201d, ' +
      'the cells it read the number of each read, in order. Keys in the buttons: Home, Left, Right, End.'));
    tables = make('div', 'arrays-tables');
    view.appendChild(tables);
    var bar = make('div', 'arrays-steps');
    [['First', function () { go(0); }], ['Back', function (v) { go(Math.max(0, v.position - 1)); }],
     ['Next', function (v) { go(v.position + 1); }], ['Last', function () { go(-1); }]].forEach(function (b) {
      var button = make('button', '', b[0]);
      button.type = 'button';
      button.dataset.step = b[0].toLowerCase();
      button.addEventListener('click', function () { b[1](current); });
      bar.appendChild(button);
    });
    bar.addEventListener('keydown', function (event) {
      var to = {Home: 'first', ArrowLeft: 'back', ArrowRight: 'next', End: 'last'}[event.key];
      if (!to) return;
      event.preventDefault();
      bar.querySelector('[data-step=' + to + ']').click();
    });
    view.appendChild(bar);
    step = make('p', 'arrays-step');
    step.setAttribute('role', 'status');
    step.setAttribute('aria-live', 'polite');
    view.appendChild(step);
  }

  var current = {position: 0, count: 0};

  function shapeOf(v) {
    return v.arrays.map(function (a) { return a.name + ':' + a.rows.join(',') + ':' + a.columns.join(','); }).join('|');
  }

  function build(v) {
    tables.textContent = v.arrays.length ? '' : 'No array yet: a command declares one as it runs.';
    v.arrays.forEach(function (a) {
      var table = make('table', 'array');
      table.appendChild(make('caption', '', a.declaration));
      var head = make('tr');
      head.appendChild(make('th', '', a.dimensions === 2 ? a.name : 'Index')).scope = 'col';
      (a.dimensions === 2 ? a.columns : ['Value', 'Last click']).forEach(function (c) {
        head.appendChild(make('th', '', c)).scope = 'col';
      });
      table.appendChild(make('thead')).appendChild(head);
      var body = make('tbody');
      a.rows.forEach(function (r) {
        var row = make('tr');
        row.appendChild(make('th', '', r)).scope = 'row';
        var cells = a.dimensions === 2 ? a.columns.length : 2;
        for (var c = 0; c < cells; c++) row.appendChild(make('td'));
        body.appendChild(row);
      });
      table.appendChild(body);
      tables.appendChild(table);
    });
  }

  function draw(v) {
    current = v;
    var shape = shapeOf(v);
    if (shape !== built) { build(v); built = shape; }
    v.arrays.forEach(function (a, n) {
      var table = tables.children[n];
      table.caption.textContent = a.declaration;
      var rows = table.tBodies[0].rows;
      a.cells.forEach(function (cell, k) {
        var value = cell[0], mark = cell[1], kind = cell[2];
        if (a.dimensions === 2) {
          var td = rows[Math.floor(k / a.columns.length)].cells[1 + k % a.columns.length];
          td.textContent = value;
          if (mark) { td.appendChild(make('br')); td.appendChild(make('span', 'mark', mark)); }
          td.className = kind;
        } else {
          var cells = rows[k].cells;
          cells[1].textContent = value;
          cells[2].textContent = mark;
          cells[1].className = cells[2].className = kind;
        }
      });
    });
    step.textContent = v.step;
  }

  // The program answers once it runs; until then the view waits for the page to leave "loading".
  function running() { return document.documentElement.dataset.state !== 'loading'; }
  function go(at) {
    if (!shown || !linked) return;
    draw(fetchView(at));
  }
  function link() {
    if (linked || !record || !running()) return;
    linked = true;
    _rt_arrays_link();
    if (shown) { _rt_arrays_record(1); go(-1); }
  }
  if (!running()) {
    new MutationObserver(function (changes, observer) {
      if (!running()) return;
      observer.disconnect();
      link();
    }).observe(document.documentElement, {attributes: true, attributeFilter: ['data-state']});
  }

  frame();
  function started(instance) {
    record = instance.exports;
    if (record._initialize) record._initialize();
    record.rt_start();
  }
  // Compiled at once where the engine allows it on the page's thread, so the view records from the
  // first click after it is shown (the program is linked as the view is first shown, below); else
  // linked as soon as it is compiled.
  try {
    var module = new WebAssembly.Module(bytes);
    started(new WebAssembly.Instance(module, imports(module)));
  } catch (e) {
    if (!(e instanceof RangeError)) throw e;
    WebAssembly.compile(bytes).then(function (module) {
      return WebAssembly.instantiate(module, imports(module));
    }).then(function (instance) { started(instance); link(); });
  }

  return {
    shown: function (on) {
      shown = on;
      if (!linked) return link(); // which records and draws if shown
      _rt_arrays_record(on ? 1 : 0);
      if (on) go(-1);
    },
    // From the program, as it happens (ArrayBridge.cpp): an array declared, and any other event.
    created: function (array, name, type, dimensions, lower0, upper0, lower1, upper1, fixed) {
      var text = new Uint8Array(name.length + type.length);
      text.set(name);
      text.set(type, name.length);
      hand(text);
      record.rt_created(array, name.length, dimensions, lower0, upper0, lower1, upper1, fixed);
    },
    event: function (what, array, offset, a, b, text) {
      hand(text);
      record.rt_event(what, array, offset, a, b);
    }
  };
})(RECORD_WASM);
rtArrays.shown(!document.getElementById('arrays-view').hidden);
