// The arrays view of a page: it draws what the program's record hands it (_rt_arrays_view) as
// tables, and replays the last click one access at a time. Fetched only when first shown.
var rtArrays = (function () {
  'use strict';
  var view = document.getElementById('arrays-view');
  var shown = false, built = null;
  var step, tables;

  function make(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function fetchView(at) {
    var out = _rt_arrays_view(at);
    var json = UTF8ToString(out);
    _free(out);
    return JSON.parse(json);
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
    if (!shown || !running()) return;
    draw(fetchView(at));
  }
  if (!running()) {
    new MutationObserver(function (changes, observer) {
      if (!running()) return;
      observer.disconnect();
      if (shown) { _rt_arrays_record(1); go(-1); }
    }).observe(document.documentElement, {attributes: true, attributeFilter: ['data-state']});
  }

  frame();
  return {
    shown: function (on) {
      shown = on;
      if (!running()) return;
      _rt_arrays_record(on ? 1 : 0);
      if (on) go(-1);
    },
    // After each command: its record, from the last step.
    changed: function () { if (shown) go(-1); }
  };
})();
rtArrays.shown(!document.getElementById('arrays-view').hidden);
