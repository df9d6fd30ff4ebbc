</table>
<%
    }
%>
</body>
</html>
