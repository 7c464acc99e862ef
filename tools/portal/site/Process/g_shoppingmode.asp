<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 쇼핑</title>
<link rel="stylesheet" href="/common/portal.css">
<script src="/common/catalogue.js"></script>
<script src="/common/mode_page.js"></script>
<script>
// The shop (page kind 5): the player asks GetShoppingCall every second and starts the shopping
// page for every answer, so each pick is answered once.
var shoppingCall = "";

function GetWebPage0() { return 5; }
function GetShoppingCall() {
    var item = shoppingCall;
    shoppingCall = "";
    return item;
}

function pick(item) { shoppingCall = item.num; }

function start() { showItems("쇼핑", ZT_ITEMS.shopping, false); }
</script>
</head>
<body onload="start()">
<div class="panel">
  <div class="box">
    <h2 id="title"></h2>
    <ul class="menu" id="menu"></ul>
  </div>
</div>
</body>
</html>
