/*
 * Builds, as QString text, every script the shell runs in a page. Each one-shot script is the
 * shared prelude followed by one expression, and runJavaScript hands back that expression's value.
 * The prelude creates window.__yandrel only when it is absent, so scripts run after the injected
 * one share its object, its document id and its held submissions. injected() also prepends the web
 * channel client and names the bridge object in the installer. Strings from C++ enter a script
 * only as JSON literals, through jsonString or a JSON array, and form indexes enter only as
 * integers through arg().
 */
#include "qt/PageScripts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace yandrel::qt::pagescripts {

namespace {

// Helpers shared by the injected script and the one-shot scripts. The one-shot scripts carry
// their own copy so they work even where the injected script has not run yet.
const char* const kPrelude = R"JS(
var yandrel = window.__yandrel || (window.__yandrel = (function () {
  // One id per document, so the shell can tell a report of the page being left from one of
  // the page that replaced it.
  var doc = Math.random().toString(36).slice(2) + '.' + Date.now().toString(36);
  var FIELDS = 'input,select,textarea,button';
  var MAX_DEPTH = 500;
  function keysOf(el) {
    var keys = [];
    if (el.name) keys.push(String(el.name));
    if (el.id && el.id !== el.name) keys.push(String(el.id));
    return keys;
  }
  function isField(el) {
    return !!el && el.nodeType === 1 && /^(INPUT|SELECT|TEXTAREA|BUTTON)$/.test(el.tagName);
  }
  // name or id -> values of every field that carries it (more than one value: ambiguous).
  function fields() {
    var map = {};
    var list = document.querySelectorAll(FIELDS);
    for (var i = 0; i < list.length; ++i) {
      var el = list[i], keys = keysOf(el);
      for (var k = 0; k < keys.length; ++k)
        (map.hasOwnProperty(keys[k]) ? map[keys[k]] : (map[keys[k]] = [])).push(String(el.value));
    }
    return map;
  }
  function fieldNamed(name) {
    var found = [], list = document.querySelectorAll(FIELDS);
    for (var i = 0; i < list.length; ++i)
      if (list[i].name === name || list[i].id === name) found.push(list[i]);
    return found.length === 1 ? found[0] : null;
  }
  // text -> "text"; comment -> ["!", data]; element -> [tag, [name, value, ...], children...]
  function tree(node, depth) {
    if (node.nodeType === 3) return node.data;
    if (node.nodeType === 8) return ['!', node.data];
    if (node.nodeType !== 1) return null;
    var attrs = [];
    for (var i = 0; i < node.attributes.length; ++i)
      attrs.push(node.attributes[i].name, node.attributes[i].value);
    var out = [node.tagName, attrs];
    if (depth < MAX_DEPTH) {
      var kids = node.tagName === 'TEMPLATE' ? [] : node.childNodes;
      for (var j = 0; j < kids.length; ++j) {
        var t = tree(kids[j], depth + 1);
        if (t !== null) out.push(t);
      }
    }
    return out;
  }
  function body() {
    if (!document.body) return null;
    var out = [], kids = document.body.childNodes;
    for (var i = 0; i < kids.length; ++i) {
      var t = tree(kids[i], 1);
      if (t !== null) out.push(t);
    }
    return out;
  }
  // The encoding the browser sends a form in: its first accept-charset label, else the page's.
  function charsetOf(form) {
    var labels = String(form.acceptCharset || '').trim().split(/[\s,]+/);
    return labels[0] ? labels[0] : String(document.characterSet);
  }
  function entriesOf(data) {
    var out = [];
    data.forEach(function (v, k) { out.push([String(k), typeof v === 'string' ? v : String(v.name)]); });
    return out;
  }
  // Runs `work` with the submitting button in the form's data set, in its place in tree order
  // (a button takes part only while it submits), as the browser sends it.
  function withSubmitter(form, submitter, work) {
    var extra = null;
    if (submitter && submitter.name) {
      extra = document.createElement('input');
      extra.type = 'hidden'; extra.name = submitter.name; extra.value = submitter.value;
      if (form.contains(submitter)) submitter.after(extra); else form.appendChild(extra);
    }
    try {
      return work();
    } finally {
      if (extra) extra.remove();
    }
  }
  // What a submission of `form` sends; `data` is the data set the browser built, if known.
  function submission(form, submitter, data) {
    return withSubmitter(form, data ? null : submitter, function () {
      return { action: String(form.action), method: String(form.method || 'get').toLowerCase(),
               enctype: String(form.enctype), charset: charsetOf(form),
               entries: entriesOf(data || new FormData(form)) };
    });
  }
  // The command field of a query page: the one text field named or identified AVCmd.
  function isCommandField(el) {
    return isField(el) && (el.name === 'AVCmd' || el.id === 'AVCmd') && typeof el.select === 'function';
  }
  return { doc: doc, keysOf: keysOf, isField: isField, fields: fields, fieldNamed: fieldNamed, body: body,
           submission: submission, withSubmitter: withSubmitter, isCommandField: isCommandField, held: {}, captured: null,
           // Earlier commands, newest first (given by the shell), and the place in them: -1 is
           // the text the agent typed, kept in `typed` while a recalled command stands.
           commands: [], recallAt: -1, typed: '' };
})());
)JS";

// Installed once per document. Edits are reported as they happen; a submission is held
// (preventDefault) and reported with the fields as they are at that moment, after the page's
// own submit handlers have run, so values a page script derives on submit are included. The
// shell answers with resubmit() or lets the submission drop.
const char* const kInjected = R"JS(
(function () {
  if (window.top !== window || yandrel.installed) return;
  yandrel.installed = true;
  var bridge = null, queue = [];
  function send(method, args) {
    if (bridge) bridge[method].apply(bridge, args); else queue.push([method, args]);
  }
  // The channel comes up asynchronously; reports made before that wait in the queue.
  if (typeof qt !== 'undefined' && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects[BRIDGE];
      var pending = queue; queue = [];
      for (var i = 0; i < pending.length; ++i) bridge[pending[i][0]].apply(bridge, pending[i][1]);
    });
  }
  function edited(e) {
    var el = e.target;
    if (!yandrel.isField(el)) return;
    var keys = yandrel.keysOf(el);
    if (keys.length) send('fieldEdited', [yandrel.doc, keys, String(el.value)]);
  }
  document.addEventListener('input', edited, true);
  document.addEventListener('change', edited, true);
  // Command recall: Up and Down step through the earlier commands, Esc puts back what was
  // typed. Typing makes the field's text the typed text again.
  var recalling = false;
  document.addEventListener('input', function (e) {
    if (!recalling && yandrel.isCommandField(e.target)) yandrel.recallAt = -1;
  }, true);
  document.addEventListener('keydown', function (e) {
    var el = e.target, list = yandrel.commands || [];
    if (!yandrel.isCommandField(el) || e.altKey || e.ctrlKey || e.metaKey || e.isComposing) return;
    var at = yandrel.recallAt;
    if (e.key === 'ArrowUp') at = Math.min(at + 1, list.length - 1);
    else if (e.key === 'ArrowDown') at = Math.max(at - 1, -1);
    else if (e.key === 'Escape') at = -1;
    else return;
    e.preventDefault();
    if (at === yandrel.recallAt) return;
    if (yandrel.recallAt === -1) yandrel.typed = String(el.value);
    yandrel.recallAt = at;
    el.value = at === -1 ? yandrel.typed : String(list[at]);
    el.setSelectionRange(el.value.length, el.value.length);
    // As if typed: the page's own input handlers (a copy of the command it keeps, say) and
    // the field mirror see the recalled text.
    recalling = true;
    try {
      el.dispatchEvent(new Event('input', { bubbles: true }));
    } finally {
      recalling = false;
    }
  }, true);
  // The data set of the last form submitted, kept for a submission no submit event announced
  // (form.submit() from a page script). Page handlers of "formdata" add to the same object.
  document.addEventListener('formdata', function (e) {
    yandrel.captured = { form: e.target, data: e.formData };
  }, true);
  // Bubble phase on the window: runs after the form's own handlers, and a submission a page
  // handler cancelled is left alone.
  window.addEventListener('submit', function (e) {
    var form = e.target;
    if (e.defaultPrevented || !(form instanceof HTMLFormElement)) return;
    e.preventDefault();
    var index = Array.prototype.indexOf.call(document.forms, form);
    var s = e.submitter && e.submitter.name ? e.submitter : null;
    yandrel.held[index] = s;
    send('formSubmitted', [yandrel.doc, index, yandrel.submission(form, s), yandrel.fields()]);
  }, false);
  // The prototype's submit(): a field named "submit" shadows form.submit, and submit() fires
  // no submit event, so the held submission is not intercepted twice.
  yandrel.resubmit = function (index) {
    var form = document.forms[index];
    if (!form || !yandrel.held.hasOwnProperty(index)) return false;
    var s = yandrel.held[index];
    delete yandrel.held[index];
    yandrel.withSubmitter(form, s, function () { HTMLFormElement.prototype.submit.call(form); });
    return true;
  };
})();
)JS";

// Stringified in the page, so the result comes back as one QString that applySnapshot parses.
// ready lets that reader pass over a document still loading. body is null without a body, which
// the reader turns into hasBody false.
const char* const kSnapshot = R"JS(
(function () {
  return JSON.stringify({ doc: yandrel.doc, url: String(location.href), title: String(document.title),
                          ready: String(document.readyState), body: yandrel.body(), fields: yandrel.fields() });
})()
)JS";

// The order doc, title, url is fixed: titleChanged reads the entries by position and drops an
// answer with fewer than three. The doc id tells a new document from the mirrored one.
const char* const kTitle = R"JS(
[yandrel.doc, String(document.title), String(location.href)]
)JS";

QString webChannelClient()
{
    // The client ships as a resource of Qt WebChannel; a <script src="qrc:..."> would not
    // load from http pages, so its text goes into the injected script.
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // An unreadable resource yields an empty string, and injected() then carries only the prelude
    // and the installer.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString jsonString(const QString& s)
{
    // A JSON array of one string is a valid JavaScript expression; strip the brackets.
    const QByteArray json = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    // For the text a"b the compact JSON is ["a\"b"], 8 characters; mid(1, 6) leaves "a\"b" with
    // its quotes, ready to stand as a script literal.
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

QString injected()
{
    // The order matters: the client defines QWebChannel and the prelude defines yandrel before the
    // installer, which uses both as soon as it runs.
    QString script = webChannelClient();
    script += QLatin1String(kPrelude);
    // kInjected names the bridge only as channel.objects[BRIDGE]. The placeholder becomes a quoted
    // literal, giving channel.objects["yandrel"], so the page finds the object registered under
    // kBridgeName.
    script += QString::fromLatin1(kInjected).replace(QLatin1String("BRIDGE"), jsonString(QLatin1String(kBridgeName)));
    return script;
}

QString snapshot()
{
    // The prelude is a statement, so the script's value is that of the trailing expression. Where
    // the injected object exists, the prelude reuses it, and the snapshot reports the same doc id
    // as the edits and submissions.
    return QLatin1String(kPrelude) + QLatin1String(kSnapshot);
}

QString title()
{
    // A plain array expression with no wrapper function; its value is the script's result.
    return QLatin1String(kPrelude) + QLatin1String(kTitle);
}

QString setField(const QString& name, const QString& value)
{
    // fieldNamed yields the element only when exactly one field has this name or id, so none or
    // several give false. Assigning value fires no input event, so the edit listener stays silent
    // and setFieldValue updates the mirror itself.
    return QLatin1String(kPrelude) + QStringLiteral("(function (el, v) { if (!el) return false; el.value = v; "
                                                    "return true; })(yandrel.fieldNamed(%1), %2)")
                                         .arg(jsonString(name), jsonString(value));
}

QString readyCommandField(const QStringList& commands)
{
    // Example: commands ["b","a"] with recallAt reset to -1. The first Up saves the field's text
    // in typed and shows "b" at index 0; Up again shows "a", a third Up stays at 1, and Esc
    // restores typed. An empty list makes Up compute min(0, -1) = -1, equal to recallAt, so the
    // key does nothing. A missing AVCmd field, or several, gives false.
    return QLatin1String(kPrelude) +
           QStringLiteral(R"JS(
(function (list) {
  var el = yandrel.fieldNamed('AVCmd');
  if (!yandrel.isCommandField(el)) return false;
  yandrel.commands = list;
  yandrel.recallAt = -1;
  el.focus();
  el.select();
  return true;
})(%1)
)JS")
               .arg(QString::fromUtf8(
                   QJsonDocument(QJsonArray::fromStringList(commands)).toJson(QJsonDocument::Compact)));
}

QString takeSubmission()
{
    // captured is cleared before it is checked, so a kept data set is handed out once, and a form
    // since removed gives null, which reissueFromPage sees as an empty map and answers by loading
    // the address alone. Passing the captured data makes submission() read its entries as built
    // and add no submitter field. index is the form's place in document.forms, for submitNatively.
    return QLatin1String(kPrelude) + QStringLiteral(R"JS(
(function () {
  var c = yandrel.captured;
  yandrel.captured = null;
  if (!c || !c.form.isConnected) return null;
  var s = yandrel.submission(c.form, null, c.data);
  s.index = Array.prototype.indexOf.call(document.forms, c.form);
  return s;
})()
)JS");
}

QString submitNatively(int formIndex)
{
    // Calls the prototype's submit, so a field named submit cannot shadow it. That call fires no
    // submit event, so the window listener does not hold the form again, and filterNavigation lets
    // the navigation through once on nativeGeneration_. A missing form evaluates to false.
    return QLatin1String(kPrelude) +
           QStringLiteral("(function (f) { if (f) HTMLFormElement.prototype.submit.call(f); return !!f; })"
                          "(document.forms[%1])")
               .arg(formIndex);
}

QString resubmit(int formIndex)
{
    // The guard makes the script evaluate to false rather than throw in a document where the
    // installer never defined resubmit. A held entry is deleted when used, so repeating the same
    // index also gives false.
    return QLatin1String(kPrelude) + QStringLiteral("!!(yandrel.resubmit && yandrel.resubmit(%1))").arg(formIndex);
}

} // namespace yandrel::qt::pagescripts
